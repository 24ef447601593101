/*
 * Runs a particle emitter that stores nothing but an age for each live particle. update() ages
 * them, drops the expired, emits new ones and may take a finished system out of its parent; draw()
 * works out place and fade from a particle's emission number and age. Both rely on m_ages staying
 * in emission order, oldest first, and on m_emitted counting the emissions since the last reset.
 * Setup comes from a plain particle count or from an XML file whose attributes override the
 * defaults.
 */
#include "misc/ParticleSystem.h"

#include <tinyxml.h>

#include <algorithm>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/XmlText.h"
#include "render/DrawPrimitives.h"
#include "render/Renderer.h"
#include "sprite/TextureCache.h"

namespace ox {

namespace {

// Autorelease comes only after a successful init: a failed system is deleted here, and a pool
// already holding it would release it a second time.
template <typename Init>
ParticleSystem* makeSystem(Init init) {
    auto* system = new ParticleSystem();
    if (!init(system)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

// Keeps the trailing slash so a file name can be appended directly: "fx/fire.xml" gives "fx/", and
// a bare name gives an empty string.
std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// An absent attribute counts as success and leaves the caller's default in `value`; only one that
// is present but not a number fails.
bool readFloat(const TiXmlElement* e, const char* name, float& value) {
    if (!e->Attribute(name))
        return true;
    double d = 0;
    if (e->QueryDoubleAttribute(name, &d) != TIXML_SUCCESS)
        return false;
    value = static_cast<float>(d);
    return true;
}

// A value in -1..1 fixed by the particle's number and the axis: where in the emission area it shows.
float spread(unsigned long long index, unsigned axis) {
    // Without the + 1, particle 0 on axis 0 would hash to 0 and land exactly on -1.
    unsigned long long h = (index + 1) * 0x9E3779B97F4A7C15ull + axis * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 29;
    // The remainder runs from 0 to 20000, so 0 gives -1, 10000 gives 0 and 20000 gives 1.
    return static_cast<float>(h % 20001) / 10000.0f - 1.0f;
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& file) {
    return makeSystem([&](ParticleSystem* s) { return s->initWithFile(file); });
}

ParticleSystem* ParticleSystem::createWithTotalParticles(unsigned totalParticles) {
    return makeSystem([&](ParticleSystem* s) { return s->initWithTotalParticles(totalParticles); });
}

bool ParticleSystem::initWithTotalParticles(unsigned totalParticles) {
    if (!Node::init())
        return false;
    m_totalParticles = totalParticles;
    m_life = 1;
    // This rate just keeps the system full: 100 particles living 1 second each need 100 emissions
    // a second.
    m_emissionRate = static_cast<float>(totalParticles) / m_life;
    m_ages.reserve(totalParticles);
    resetSystem();
    scheduleUpdate();
    return true;
}

bool ParticleSystem::initWithFile(const std::string& file) {
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(file);
    if (file.empty() || !files->isFileExist(fullPath)) {
        logError("ParticleSystem: particle file not found: %s", file.c_str());
        return false;
    }
    TiXmlDocument doc;
    parseXml(doc, files->getStringFromFile(fullPath));
    const TiXmlElement* root = doc.Error() ? nullptr : doc.RootElement();
    if (!root || root->ValueStr() != "particles") {
        logError("ParticleSystem: %s is not a particle file: %s", fullPath.c_str(),
                 doc.Error() ? doc.ErrorDesc() : "no <particles> root");
        return false;
    }
    int total = 0;
    if (root->QueryIntAttribute("totalParticles", &total) != TIXML_SUCCESS || total <= 0) {
        logError("ParticleSystem: %s: 'totalParticles' missing or not positive", fullPath.c_str());
        return false;
    }
    // Sets the defaults first; the attributes read below replace them.
    if (!initWithTotalParticles(static_cast<unsigned>(total)))
        return false;
    m_file = fullPath;

    // A rate of -1 stands for "not given".
    float life = m_life, rate = -1, duration = m_duration, posVarX = 0, posVarY = 0;
    // Everything is read into locals before a member changes. A life of zero or less is refused,
    // as the rate below divides by it.
    if (!readFloat(root, "life", life) || !readFloat(root, "emissionRate", rate) ||
        !readFloat(root, "duration", duration) || !readFloat(root, "posVarX", posVarX) ||
        !readFloat(root, "posVarY", posVarY) || life <= 0) {
        logError("ParticleSystem: %s: a number is missing its value or out of range", fullPath.c_str());
        return false;
    }
    m_life = life;
    // Without a given rate, 100 particles living 2 seconds get 50 a second. An explicit 0 is kept
    // and emits nothing.
    m_emissionRate = rate >= 0 ? rate : static_cast<float>(total) / life;
    m_duration = duration;
    m_posVar = Vec2(posVarX, posVarY);

    std::string type = root->Attribute("positionType") ? root->Attribute("positionType") : "free";
    if (type == "free")
        m_positionType = ParticlePositionType::Free;
    else if (type == "relative")
        m_positionType = ParticlePositionType::Relative;
    else if (type == "grouped")
        m_positionType = ParticlePositionType::Grouped;
    else
        logError("ParticleSystem: %s: unknown positionType '%s', using free", fullPath.c_str(), type.c_str());

    int autoRemove = 0;
    // The result is not checked: a missing or unreadable value leaves 0, which means off.
    root->QueryIntAttribute("autoRemoveOnFinish", &autoRemove);
    m_autoRemoveOnFinish = autoRemove != 0;
    if (root->Attribute("blend") && std::string(root->Attribute("blend")) == "additive")
        m_blendFunc = BlendFunc::additive();

    // A missing texture is logged by the cache; the system still runs, it just has nothing to show.
    if (const char* texture = root->Attribute("texture"))
        m_texture = TextureCache::getInstance()->addImage(
            texture[0] == '/' ? texture : directoryOf(fullPath) + texture);
    resetSystem();
    return true;
}

// The emission count and the ages must be cleared together, since draw() subtracts one from the
// other. Numbering restarts at 0, so a restarted system shows its particles in the same places
// again.
void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_emitted = 0;
    m_ages.clear();
}

// Ends emission only; live particles stay and age out in later updates.
void ParticleSystem::stopSystem() {
    m_active = false;
    m_emitCounter = 0;
}

void ParticleSystem::update(float dt) {
    for (float& age : m_ages)
        age += dt;
    // remove_if keeps the order of the survivors, which draw() needs to number them.
    m_ages.erase(std::remove_if(m_ages.begin(), m_ages.end(), [this](float age) { return age >= m_life; }),
                 m_ages.end());

    if (m_active) {
        m_elapsed += dt;
        if (m_emissionRate > 0) {
            // The fraction carries over between frames: at 50 a second, a step of 0.03 adds 1.5,
            // which emits one particle and keeps 0.5.
            m_emitCounter += dt * m_emissionRate;
            while (m_emitCounter >= 1 && m_ages.size() < m_totalParticles) {
                m_ages.push_back(0);
                ++m_emitted;
                m_emitCounter -= 1;
            }
            // A full system does not save up emissions for later.
            if (m_emitCounter > 1)
                m_emitCounter = 1;
        }
        // Checked after emitting, so the step that reaches the duration still emits its share.
        if (m_duration != kDurationInfinity && m_elapsed >= m_duration)
            stopSystem();
    }

    // Kept last because leaving the parent may drop the final reference to this object; no member
    // may be used after it.
    if (isFinished() && m_autoRemoveOnFinish && getParent()) {
        unscheduleUpdate();
        removeFromParent();
    }
}

void ParticleSystem::draw() {
    if (!m_texture || m_ages.empty())
        return;
    // Counted before the pixel check, so the draw call figure includes renderers that draw no
    // pixels.
    draw::addDrawCalls(1);
    Renderer& renderer = Renderer::current();
    if (!renderer.drawsPixels())
        return;
    float w = static_cast<float>(m_texture->getPixelsWide()),
          h = static_cast<float>(m_texture->getPixelsHigh());
    uint8_t opacity = getDisplayedOpacity();
    // All particles live equally long, so the oldest alive is the first of the live ones emitted.
    unsigned long long first = m_emitted - m_ages.size();
    // With 250 emitted and 100 alive, numbers 150 to 249 are drawn. A particle keeps its number
    // for life, so its offset from the source does not change.
    std::vector<Quad> quads(m_ages.size());
    for (size_t i = 0; i < m_ages.size(); ++i) {
        unsigned long long index = first + i;
        Vec2 centre = m_sourcePosition + Vec2(m_posVar.x * spread(index, 0), m_posVar.y * spread(index, 1));
        // The fade is linear: at age 0.5 of a 2 second life it is 0.75, turning an opacity of 200
        // into an alpha of 150.
        float fade = m_life > 0 ? std::max(0.0f, 1.0f - m_ages[i] / m_life) : 1.0f;
        uint8_t a = static_cast<uint8_t>(opacity * fade);
        // The colour is premultiplied: a red of 200 at alpha 150 becomes 117.
        Color4B c(static_cast<uint8_t>(getColor().r * a / 255), static_cast<uint8_t>(getColor().g * a / 255),
                  static_cast<uint8_t>(getColor().b * a / 255), a);
        Quad& q = quads[i];
        q.bl.position = {centre.x - w / 2, centre.y - h / 2, 0};
        q.br.position = {centre.x + w / 2, centre.y - h / 2, 0};
        q.tl.position = {centre.x - w / 2, centre.y + h / 2, 0};
        q.tr.position = {centre.x + w / 2, centre.y + h / 2, 0};
        // Texture v runs downwards, so the bottom corners take 1 and the top ones 0.
        q.bl.texCoord = {0, 1};
        q.br.texCoord = {1, 1};
        q.tl.texCoord = {0, 0};
        q.tr.texCoord = {1, 0};
        q.bl.color = q.br.color = q.tl.color = q.tr.color = c;
    }
    renderer.drawQuads(m_texture.get(), nullptr, m_blendFunc, quads.data(), quads.size());
}

}  // namespace ox
