#pragma once
// Driver commands of the level editor (the scene "LevelEditor", open through
// `change-scene LevelEditor`); each acts through the editor's own operations:
//   editor                        the editor's state: grid size, the number fields, the pickers'
//                                 texts, the panel shown, the brush, the palettes (name, type,
//                                 keys), every layer grid [row][column] (row 0 the bottom row;
//                                 a key or null, tops with Index and rope sides), the goal lists,
//                                 the status line and the last saved file
//   editor-paint PALETTE INDEX R C  chooses entry INDEX of a palette (by name "sub", "ice",
//                                 "transfer", "barrier", "obj", "drop", "top", "skill" or number
//                                 0 to 7) as the brush and paints cell (R, C)
//   editor-save [play]            saves the level into the editor's folder ("play": save and
//                                 play, the game scene opens 1 s later)
//   editor-load N                 loads level N into the editor
//   editor-set NAME VALUE         sets a number field (rows, cols, level, move, score1..3,
//                                 panda, orderCount, tigerCount, spawnCount, binggan, xuegao,
//                                 qiaokeli, wolfLife, wolfHuihe, wolfSkill, wolfSkillNum), or
//                                 "levelType" / "layer" / "clear" to an option number
//   editor-new                    builds a fresh grid of the typed rows and columns
//   editor-rows LIST N            rebuilds a goal list (order, tiger, spawn) with N rows
//   editor-goal LIST ROW KEY [COUNT [ID]]  gives a goal row (lists as above, or wolf) a key,
//                                 a count and an animal id
//   editor-clear                  empties the layer chosen to clear
// Every command but `editor` answers the editor's state too, with "ok" and, on a refusal,
// "error".

void RegisterEditorDriverCommands();
