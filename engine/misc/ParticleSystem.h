#pragma once

#include <string>
#include <vector>

#include "render/RenderTypes.h"
#include "scene/Node.h"
#include "sprite/Texture2D.h"

namespace ox {

// How emitted particles follow the emitter: free (they stay where they were emitted, in world space),
// relative (they stay put in the parent's space, so they move with the emitter's parent), grouped (they move
// with the emitter itself).
enum class ParticlePositionType { Free, Relative, Grouped };

// An emitter of particles. The system counts them as they are emitted (at the emission rate, up to the total)
// and die (after their life), which is what starting, stopping, durations and removal on finish depend on.
// Particles have no motion of their own: each is drawn as the texture at a spot of the emission area fixed by
// its number (the same every run), fading out over its life. Particle files use the format described in
// docs/sprite-sheets.md.
class ParticleSystem : public Node {
public:
    static constexpr float kDurationInfinity = -1;

    // A system read from a particle file; null (and a log line naming the file) when it is missing or broken.
    static ParticleSystem* create(const std::string& file);
    // An empty system that holds up to `totalParticles`, emitting them over one second of life each.
    static ParticleSystem* createWithTotalParticles(unsigned totalParticles);
    bool initWithFile(const std::string& file);
    bool initWithTotalParticles(unsigned totalParticles);

    // Starts (again) from nothing: no particles, emitting, the duration counted from now.
    void resetSystem();
    // Stops emitting; particles alive live out their life.
    void stopSystem();
    bool isActive() const { return m_active; }
    // No particles left and not emitting.
    bool isFinished() const { return !m_active && m_ages.empty(); }

    ParticlePositionType getPositionType() const { return m_positionType; }
    void setPositionType(ParticlePositionType type) { m_positionType = type; }
    // Seconds of emission; kDurationInfinity emits until stopped.
    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }
    // Removed from its parent once finished.
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }
    void setAutoRemoveOnFinish(bool remove) { m_autoRemoveOnFinish = remove; }

    unsigned getTotalParticles() const { return m_totalParticles; }
    void setTotalParticles(unsigned total) { m_totalParticles = total; }
    // Particles a second.
    float getEmissionRate() const { return m_emissionRate; }
    void setEmissionRate(float rate) { m_emissionRate = rate; }
    // Seconds each particle lives.
    float getLife() const { return m_life; }
    void setLife(float life) { m_life = life; }
    // How far from the emitter particles may start (half width and half height of the area).
    const Vec2& getPosVar() const { return m_posVar; }
    void setPosVar(const Vec2& var) { m_posVar = var; }
    const Vec2& getSourcePosition() const { return m_sourcePosition; }
    void setSourcePosition(const Vec2& p) { m_sourcePosition = p; }

    Texture2D* getTexture() const { return m_texture.get(); }
    void setTexture(Texture2D* texture) { m_texture = texture; }
    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    // The file the system was read from, or empty.
    const std::string& getFile() const { return m_file; }

    // Particles alive now and emitted since the last reset.
    unsigned getParticleCount() const { return static_cast<unsigned>(m_ages.size()); }
    unsigned long long getEmittedCount() const { return m_emitted; }
    // Seconds since the last reset.
    float getElapsed() const { return m_elapsed; }

    void update(float dt) override;
    void draw() override;

private:
    std::string m_file;
    RefPtr<Texture2D> m_texture;
    BlendFunc m_blendFunc = BlendFunc::alphaPremultiplied();
    ParticlePositionType m_positionType = ParticlePositionType::Free;
    float m_duration = kDurationInfinity;
    bool m_autoRemoveOnFinish = false;
    unsigned m_totalParticles = 0;
    float m_emissionRate = 0;
    float m_life = 1;
    Vec2 m_posVar;
    Vec2 m_sourcePosition;

    bool m_active = true;
    float m_elapsed = 0;
    float m_emitCounter = 0;
    unsigned long long m_emitted = 0;
    std::vector<float> m_ages;  // one per live particle, in seconds
};

}  // namespace ox
