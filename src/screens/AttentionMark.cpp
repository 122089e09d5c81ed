#include "screens/AttentionMark.h"

#include "profile/ProfileModule.h"

namespace nf {

void AttentionMark::Start() {
    Subscribe(MessageId::AttentionUpdate, [this](const std::any&) { Populate(); });
    Populate();
}

void AttentionMark::Populate() {
    if (mark) mark->SetActive(Profile::Data().CheckAttention(path));
}

}  // namespace nf
