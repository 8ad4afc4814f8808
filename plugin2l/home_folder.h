// The user's home as far2l finds it (it tells plugins nothing of it): where
// its profile lives and what a leading "~/" in a typed name stands for.
#pragma once

// The effective user's home from the password entry when it is a folder the
// user may write; else $HOME on the same terms; else the private folder
// far2l makes for itself below $TMPDIR (or /tmp) when there is one. Null
// when there is none of them.
const char *HomeFolder();
