#pragma once

// Plays the story's comics: loads a comic and pushes its player over the game. The end flag is what the
// comic cutscene command waits for: false from showComic until the player has popped itself.
class ComicManager final {
public:
    static ComicManager* createInstance();
    static ComicManager* getInstance();
    static void deleteInstance();

    // Pushes the player of "comic/comic_<id>.xml". A comic with nothing to play pushes nothing: one log line,
    // and the end flag stays set, so a waiting script goes on.
    void showComic(unsigned comicId);
    void onComicEnd() { m_comicEnded = true; }
    bool isComicEnd() const { return m_comicEnded; }
    void update() {}

    ComicManager(const ComicManager&) = delete;
    ComicManager& operator=(const ComicManager&) = delete;

private:
    ComicManager() = default;
    ~ComicManager() = default;

    bool m_comicEnded = true;
};
