#pragma once

class KivTipsCtrl;

namespace kiv {

// A toast named in another screen's layout is built there as an empty node: its parts are the toast's own
// layout. This puts the toast read from "tips_ctrl.kivi" in the placeholder's place (same parent, z-order,
// tag, name and position) and gives it back; the placeholder itself when it already has its parts, and null
// for no placeholder or when the toast's layout cannot be read.
KivTipsCtrl* ownTipsInPlaceOf(KivTipsCtrl* placeholder);

}  // namespace kiv
