// The last check before a window's texts leave the program: no file or clipboard fragment is
// written that holds a character the reader refuses, whatever path put it into a record.
#pragma once

#include "model/app_state.h"
#include "model/window_model.h"

#include <QString>

#include <optional>

namespace panecraft {

// Why the texts of `model` cannot be written, or nothing when they can: the first of the
// window's Id and the Ids and captions of the controls the writer writes (in its order) that
// holds a character XML 1.0 cannot hold. The sentence names the control (or the window), the
// text and the character.
std::optional<QString> findUnstorableText(const AppState &state, const WindowModel &model);

} // namespace panecraft
