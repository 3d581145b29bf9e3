#pragma once
// Registers every UI component type with the template ComponentRegistry, under the names
// templates use ("RectTransform" as a transform type; "Canvas", "Image", "Text", "Button", …).
// Called at start-up next to RegisterEngineComponents; safe to call again.

#include <string>
#include <string_view>

namespace engine {

class Graphic;
class Props;
class PropsWriter;

void RegisterUIComponents();

// The properties every graphic shares ("color", "raycastTarget"), for the readers and writers
// of Graphic types.
void ReadGraphicProps(Graphic& g, const Props& p);
void WriteGraphicProps(const Graphic& g, PropsWriter& w);

// An enum property written as its name: the index of `value` in `names`, or `fallback` (with
// one error naming the key and the accepted names) when the text is none of them.
int ReadEnumProp(const Props& p, std::string_view key, const char* const* names, int count,
                 int fallback);

}  // namespace engine
