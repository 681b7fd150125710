namespace wh::server_layer { int Anchor = 0; }
