# Installing the game: its own folder, a launcher on the PATH, a desktop entry and the icon.
