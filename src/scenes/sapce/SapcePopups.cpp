#include "scenes/sapce/SapcePopups.h"

namespace nf::sapce {

void BuildPopups(engine::Engine&, engine::GameObject*, Gameplay&) {}

}  // namespace nf::sapce
