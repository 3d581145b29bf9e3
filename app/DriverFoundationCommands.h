#pragma once
// Driver commands of the foundation:
//   table NAME        a loaded configuration table as JSON (columns and rows in file order)
//   table-parse PATH  a table file parsed as the game parses tables, or the parse error
//   lang KEY          the text of a language key in the current language, as labels show it

void RegisterFoundationDriverCommands();
