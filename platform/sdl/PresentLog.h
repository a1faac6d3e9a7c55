// The times at which frames are shown, for the benches: with JW_PRESENT_LOG naming a file,
// every frame shown appends one line to it, the steady clock's microseconds once the frame is
// on its way to the screen. Each line is one append, so that a bench may add lines of its own
// (marks of what it did) to the same file as the game runs.
#pragma once

namespace plat {

// Notes the frame just shown (nothing without JW_PRESENT_LOG).
void NotePresent();

// Notes a present as it leaves the scope: at every way out of a frame's end.
struct TPresentNote {
  TPresentNote() = default;
  TPresentNote(const TPresentNote&) = delete;
  TPresentNote& operator=(const TPresentNote&) = delete;
  ~TPresentNote() { NotePresent(); }
};

}  // namespace plat
