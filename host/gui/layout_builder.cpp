/*
 * Turns a stored dialog layout into live gadgets. The description tree is walked depth first from
 * its root, each node becoming a gadget that takes over its finished children, and the whole tree
 * is then handed to the dialog in one piece.
 */
#include "layout_builder.h"

#include "hxf_service_codes.h"

namespace hexaform::gui {

namespace {

GadgetKind kindOf(hexaform::GadgetKind kind) {
  switch (kind) {
    case hexaform::GadgetKind::Group:
      return GadgetKind::Group;
    case hexaform::GadgetKind::Static:
      return GadgetKind::Static;
    case hexaform::GadgetKind::Button:
      return GadgetKind::Button;
    case hexaform::GadgetKind::Edit:
      return GadgetKind::Edit;
    case hexaform::GadgetKind::Number:
      return GadgetKind::Number;
    case hexaform::GadgetKind::Check:
      return GadgetKind::Check;
    case hexaform::GadgetKind::Filename:
      return GadgetKind::Filename;
    case hexaform::GadgetKind::Progress:
      return GadgetKind::Progress;
    case hexaform::GadgetKind::Image:
      return GadgetKind::Image;
  }
  return GadgetKind::Static;
}

std::unique_ptr<Gadget> build(const GadgetLayout& layout, const LayoutTexts& text) {
  // A text ID of 0 means the layout carries the text itself, so the string table is not asked.
  auto g = std::make_unique<Gadget>(kindOf(layout.kind), layout.id,
                                    layout.textId ? text(layout.textId) : layout.text);
  g->columns = layout.columns;
  if (g->kind == GadgetKind::Progress) g->customType = CUSTOMGUI_PROGRESS;
  if (g->kind == GadgetKind::Image) g->customType = CUSTOMGUI_BITMAPBUTTON;
  for (const auto& child : layout.children) g->add(build(child, text));
  return g;
}

}  // namespace

Gadget* buildLayout(Dialog& dialog, const DialogLayout& layout, const LayoutTexts& text) {
  // A title the dialog already has wins over the layout's.
  if (dialog.title.empty()) dialog.title = layout.title;
  return dialog.add(build(layout.root, text));
}

}  // namespace hexaform::gui
