#pragma once
// Driver commands of the move finder, for tests and bots (cells as (row, column), row 0 at the
// bottom, as swap takes them):
//   hint      the move the idle hint would show now: {"ok":true,"move":[r1,c1,r2,c2] or null,
//             "kind":"pair"|"bomb"|"special"|"goal"|"any"|""}; the mover first, then the cell
//             it is dragged to. null while a gate holds the hint back or the board is dead
//             ("dead" is then true).
//   swaps     every swap the board takes now: {"ok":true,"swaps":[[r1,c1,r2,c2],...]}, each
//             pair once, the lower or left cell first, in scan order: swaps that line up three
//             of a kind, two neighbouring specials, and a colour bomb with an ordinary piece.
//   put R C KEY [SKILL]
//             replaces the piece at a cell at once (test boards): KEY a "GameObj" key, SKILL
//             one of H_SKILL, V_SKILL, L_SKILL, T_SKILL, C_SKILL. Refused outside a level, on a
//             cell with no piece, or while the board is not at rest.

void RegisterMoveDriverCommands();
