// placeholder until this piece is written
