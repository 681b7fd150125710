namespace wh::game_layer { int Anchor = 0; }
