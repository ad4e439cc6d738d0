#pragma once

// Every control kind the toolkit registers, by name, in its registration order.
inline constexpr const char* kControlKindNames[] = {
    "action_button", "animator",  "button",        "changer",      "clicker",      "dragger",
    "dropdown",      "dropper",   "emerger",       "flash",        "focuser",      "mouser",
    "popup",         "selector",  "splitter",      "addin",        "calendar",     "date",
    "doodle",        "frame",     "list",          "media_player", "money",        "outbar",
    "positioner",    "tabpages",  "task_panel",    "time",         "toolbar",      "totes",
    "tree",          "treelist",  "yearmonth",     "bullet",       "bullet_list",  "check",
    "combo",         "group",     "menu",          "openshut",     "paper",        "progress",
    "radio",         "slider",    "spin",          "state_bundle", "background",   "board",
    "border",        "cover",     "cursor_supply", "empty_tip",    "fold",         "gray",
    "hyper_link",    "magician",  "shadow",        "state_supply", "style_sheet",  "tooltip",
    "transparence",  "anchoret",  "link",          "modular",      "pages",        "picture",
    "section",       "separator", "shape",         "sitter",       "sitter_in",    "fore",
    "form",          "inset",     "layer",         "panel",        "picture_pile", "table",
    "viewport",      "autonomy",  "demander",      "multi_seater", "namespace",    "overlay",
    "refrence",      "supplier",  "supply_room",   "chart",        "custom",       "gantt",
    "graph_plotter", "rich_box",  "rich_edit",     "rich_static",  "rich_table",   "edit",
    "static",        "wordbox",   "scroller",      "ruler",        "sash",         "radio_group",
    "scrollarrow",   "scrollbar", "scroll",        "scrollslider", "box",          "flip",
};
