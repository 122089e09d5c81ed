#include "scenes/sapce/SapceWorldViews.h"

namespace nf::sapce {

void BuildWorldViews(engine::Engine&, engine::GameObject*, Gameplay&) {}

}  // namespace nf::sapce
