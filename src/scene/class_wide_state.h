#pragma once

// Puts every class-wide field of the game back to its first value, as at the start of the
// application. Building the scene does this, so that each scene in one process starts afresh.
void ResetClassWideState();
