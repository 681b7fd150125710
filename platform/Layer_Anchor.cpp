// Placeholder so the layer builds before its first service lands.
namespace wh::platform_layer { int Anchor = 0; }
