#pragma once
// What the game answers automation from outside (engine/platform/Automation.h), in canvas
// units of the 1280 x 720 reference:
//   scene             the current scene's name
//   rect PATH         "x y width height" of the active object at PATH (as --script's click
//                     finds it), "" when there is none
//   text PATH         the text the object at PATH (or its first label) shows
//   move              the move that answers the board being played right: "tap X Y" or
//                     "drag X1 Y1 X2 Y2"; "" when the game takes no answer now
//   buttons           one line per pressable button shown: "PATH X Y" (its centre)
//   pref KEY          "TYPE VALUE" of a stored preference, "" when it is not stored
//   practice          "SOLVED/ROUNDS" of the practice run so far (as its RESULT line counts)
//   audio             "1" once the sound plays, else "0"
//   saves-pending     "1" while a save has still to reach lasting storage, else "0"
namespace app {

void RegisterAutomationAnswers();

}  // namespace app
