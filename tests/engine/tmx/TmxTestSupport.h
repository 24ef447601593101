/*
 * Builds the tile data of TMX fixtures in the encodings the tests need. dataElement is the entry
 * point: it writes gids as XML or CSV text, or turns them into bytes with littleEndian, optionally
 * compresses these with deflated, and passes them through base64. The helpers can also be called
 * one by one to make deliberately damaged data.
 */
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tmxtest {

// Takes three bytes at a time as 24 bits and writes four digits, with = where the last group is
// short. The bytes 1, 0, 0, 0 give AQAAAA==.
inline std::string base64(const std::vector<unsigned char>& bytes) {
    static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        unsigned int bits = unsigned(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            bits |= unsigned(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            bits |= bytes[i + 2];
        out += kDigits[bits >> 18 & 63];
        out += kDigits[bits >> 12 & 63];
        out += i + 1 < bytes.size() ? kDigits[bits >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[bits & 63] : '=';
    }
    return out;
}

// Lowest byte first whatever the host's byte order: gid 1 becomes 1, 0, 0, 0.
inline std::vector<unsigned char> littleEndian(const std::vector<uint32_t>& gids) {
    std::vector<unsigned char> bytes;
    for (uint32_t gid : gids) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<unsigned char>(gid >> shift));
    }
    return bytes;
}

// zlib's stream format, or gzip's with `gzip`.
inline std::vector<unsigned char> deflated(const std::vector<unsigned char>& bytes, bool gzip) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 16 + MAX_WBITS : MAX_WBITS, 8,
                 Z_DEFAULT_STRATEGY);
    // deflateBound needs the initialised stream. With this much room, one deflate call with
    // Z_FINISH can complete the output.
    std::vector<unsigned char> out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32);
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // avail_out now counts the unused bytes at the end, which must not reach the encoded text.
    out.resize(out.size() - stream.avail_out);
    deflateEnd(&stream);
    return out;
}

enum class Encoding { Xml, Csv, Base64, Zlib, Gzip };

inline const char* encodingName(Encoding encoding) {
    switch (encoding) {
        case Encoding::Xml: return "xml";
        case Encoding::Csv: return "csv";
        case Encoding::Base64: return "base64";
        case Encoding::Zlib: return "base64+zlib";
        case Encoding::Gzip: return "base64+gzip";
    }
    return "";
}

// A <data> element as the editor writes it for `width` tiles a row.
inline std::string dataElement(const std::vector<uint32_t>& gids, int width, Encoding encoding) {
    switch (encoding) {
        case Encoding::Xml: {
            std::string out = "<data>\n";
            for (uint32_t gid : gids)
                out += "   <tile gid=\"" + std::to_string(gid) + "\"/>\n";
            return out + "  </data>";
        }
        case Encoding::Csv: {
            std::string out = "<data encoding=\"csv\">\n";
            for (size_t i = 0; i < gids.size(); ++i) {
                out += std::to_string(gids[i]);
                if (i + 1 < gids.size())
                    out += ",";
                // The line break follows the comma, so a row of three reads 1,2,0, and then
                // breaks.
                if ((i + 1) % static_cast<size_t>(width) == 0)
                    out += "\n";
            }
            return out + "</data>";
        }
        case Encoding::Base64:
            return "<data encoding=\"base64\">\n   " + base64(littleEndian(gids)) + "\n  </data>";
        case Encoding::Zlib:
            return "<data encoding=\"base64\" compression=\"zlib\">\n   " +
                   base64(deflated(littleEndian(gids), false)) + "\n  </data>";
        case Encoding::Gzip:
            return "<data encoding=\"base64\" compression=\"gzip\">\n   " +
                   base64(deflated(littleEndian(gids), true)) + "\n  </data>";
    }
    return "";
}

}  // namespace tmxtest
