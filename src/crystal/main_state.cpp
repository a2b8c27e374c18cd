/*
 * Constructing the shared state fills the space-group tables through SGTableInit.
 */
#include "crystal/main_state.hpp"

#include "crystal/space_groups.hpp"

namespace quarlo {

MainState::MainState() { SGTableInit(*this); }

}  // namespace quarlo
