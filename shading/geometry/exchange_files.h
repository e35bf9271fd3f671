#pragma once
// The text files through which the calculation library, the dispatcher and the two models exchange
// requests and results, in the current directory. Integers are written with "%d", reals with "%f".
// Readers read each field whole as the kind it is, and a file holds exactly the fields of its format
// (exchange_fields.h says how its lines are matched); a file that cannot be opened, or a field that
// is missing, extra, not a finite number, not whole where the format has a whole number, or a face
// optics value outside 0 to 1, is a ShadingFailure that names the file and the field.
//
// Each reader and writer takes the folder of the files last: the current directory unless another
// is given. The calculation library runs its requests side by side in folders of their own in
// memory, which see the same texts, so that every number takes the same roundings on the way.

#include <array>
#include <map>
#include <string>

#include "geometry/face_optics_line.h"
#include "geometry/vec3.h"

namespace qor::shading {

inline constexpr const char* kShadingDevicesDat = "ShadingDevices.dat";
inline constexpr const char* kShadingDevicesOut = "ShadingDevices.out";
inline constexpr const char* kLamaPlanaDat = "LamaPlana.dat";
inline constexpr const char* kPersianaRevisDat = "PersianaRevis.dat";
inline constexpr const char* kPersianaDat = "persiana.dat";
inline constexpr const char* kEstorPlegadoDat = "EstorPlegado.dat";
inline constexpr const char* kRayoDat = "Rayo.dat";
inline constexpr const char* kOptlPrptOut = "OptlPrpt.out";

// Where the exchange files of a request are kept, by name (for the current directory, a path).
class ExchangeFolder {
public:
  virtual ~ExchangeFolder() = default;
  // The whole text of the file; a ShadingFailure when it cannot be read.
  virtual std::string Read(const std::string& name) const = 0;
  // Replaces the file with the text; a ShadingFailure, and nothing of the file left, when it cannot
  // be written.
  virtual void Write(const std::string& name, const std::string& text) = 0;
  // Removes the file; whether there was one. What stands at the name that is no file is left.
  virtual bool Remove(const std::string& name) = 0;
};

// The current directory of the process. Its files are only regular files, never opened so that an
// open waits: a name at which a folder, a named pipe, a device or a socket stands is refused.
ExchangeFolder& CurrentDirectory();

// Files held in memory, for one request at a time.
class MemoryFolder final : public ExchangeFolder {
public:
  std::string Read(const std::string& name) const override;
  void Write(const std::string& name, const std::string& text) override;
  bool Remove(const std::string& name) override;

private:
  std::map<std::string, std::string> files_;
};

enum class DeviceType : int { VenetianBlind = 1, PleatedBlind = 2, FlatSheet = 3 };

// ShadingDevices.dat, read in single precision.
struct ShadingDevicesRequest {
  int deviceType = 0;
  // Venetian blind: p2 = 90 - slat angle, p3 slat width, p4 depth, p5 slat distance, p6 rise of a
  // curved slat (0 for a flat one). Pleated blind: p1 opening angle, p3 facet length, p4 depth.
  std::array<float, 6> geometry{};
  FaceOpticsLine firstFace;
  FaceOpticsLine secondFace;
  int rayDensity = 0;  // rays per unit area of the launch face
  float theta = 0;     // incidence angle from the normal, degrees
  float phi = 0;       // azimuth about the normal, degrees
};

// LamaPlana.dat: the flat flag, and for flat slats (flag 1) their geometry and optics.
struct FlatSlatFile {
  int flatFlag = 1;
  double slatAngle = 0;  // degrees
  double width = 0;
  double depth = 0;
  double distance = 0;
  FaceOpticsLine firstFace;
  FaceOpticsLine secondFace;
};

// PersianaRevis.dat: curved slats; marker 1 asks the model to derive persiana.dat from it.
struct CurvedSlatFile {
  double marker = 1;
  double rise = 0;       // of the arc above its chord
  double slatAngle = 0;  // degrees
  double chord = 0;
  double depth = 0;
  double distance = 0;
  FaceOpticsLine firstFace;
  FaceOpticsLine secondFace;
};

// persiana.dat: the arc of a curved slat as the venetian-blind model derived it.
struct SlatArcFile {
  double depth = 0;
  double distance = 0;
  double radius = 0;
  double startAngle = 0;  // degrees
  double endAngle = 0;    // degrees
  FaceOpticsLine convexFace;
  FaceOpticsLine concaveFace;
};

// EstorPlegado.dat: a pleated blind, or a flat sheet for an opening angle of exactly 180.
struct PleatFile {
  double openingAngle = 0;  // degrees
  double facetLength = 0;
  double depth = 0;
  FaceOpticsLine firstFace;
  FaceOpticsLine secondFace;
};

enum class RayMode : int { Direct = 1, Diffuse = 2 };

// Rayo.dat: the ray mode, the density and the incidence direction (towards the light source).
struct RayFile {
  int mode = 1;
  double density = 0;  // a whole number in the file
  std::array<double, 3> direction{};

  // The direction the model works with: in direct mode the normalised direction, in diffuse mode
  // the zero vector. Any other mode is a ShadingFailure, and so is a direct one that launches no ray:
  // without length, or pointing away from the blind (x below 0; x 0 is light grazing its plane).
  Vec3 Incidence() const;
};

ShadingDevicesRequest ReadShadingDevicesRequest(const std::string& path = kShadingDevicesDat,
                                                const ExchangeFolder& folder = CurrentDirectory());
void WriteShadingDevicesRequest(const ShadingDevicesRequest& request, const std::string& path = kShadingDevicesDat,
                                ExchangeFolder& folder = CurrentDirectory());

// ShadingDevices.out and OptlPrpt.out share this layout: two result lines.
OpticalResult ReadResultFile(const std::string& path, const ExchangeFolder& folder = CurrentDirectory());
void WriteResultFile(const OpticalResult& result, const std::string& path,
                     ExchangeFolder& folder = CurrentDirectory());

// Reads the flag, and the rest only for flat slats (flag 1).
FlatSlatFile ReadFlatSlatFile(const std::string& path = kLamaPlanaDat,
                              const ExchangeFolder& folder = CurrentDirectory());
void WriteFlatSlatFile(const FlatSlatFile& file, const std::string& path = kLamaPlanaDat,
                       ExchangeFolder& folder = CurrentDirectory());

// Reads the marker, and the rest only when it is 1.
CurvedSlatFile ReadCurvedSlatFile(const std::string& path = kPersianaRevisDat,
                                  const ExchangeFolder& folder = CurrentDirectory());
void WriteCurvedSlatFile(const CurvedSlatFile& file, const std::string& path = kPersianaRevisDat,
                         ExchangeFolder& folder = CurrentDirectory());

SlatArcFile ReadSlatArcFile(const std::string& path = kPersianaDat,
                            const ExchangeFolder& folder = CurrentDirectory());
void WriteSlatArcFile(const SlatArcFile& file, const std::string& path = kPersianaDat,
                      ExchangeFolder& folder = CurrentDirectory());

PleatFile ReadPleatFile(const std::string& path = kEstorPlegadoDat,
                        const ExchangeFolder& folder = CurrentDirectory());
void WritePleatFile(const PleatFile& file, const std::string& path = kEstorPlegadoDat,
                    ExchangeFolder& folder = CurrentDirectory());

RayFile ReadRayFile(const std::string& path = kRayoDat, const ExchangeFolder& folder = CurrentDirectory());
void WriteRayFile(const RayFile& file, const std::string& path = kRayoDat,
                  ExchangeFolder& folder = CurrentDirectory());

}  // namespace qor::shading
