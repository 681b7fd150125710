/*
 * Draws frames with OpenGL from lists of shapes, particles, merged meshes and water surfaces. Init
 * runs first, with a context current: it links the programs and builds one unit mesh per shape
 * kind, whose vertices the water and the merged meshes reuse. Draw sorts shapes and particles into
 * instance batches by pass and kind, uploads them, then draws the shadow map, the sky, the opaque
 * shapes, the water and the see-through shapes, in that order. The steps share Batches_, Lighting_
 * and the buffers kept in Baked_. Read_Pixels can fetch the finished frame afterwards.
 */
#include "engine/render/gl/Gl_Renderer.h"

// Must come before the header: it makes glcorearb.h declare the functions themselves, so they are
// linked directly and no loader has to fetch pointers.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Scene_Object.h"
#include "engine/effects/Particle_System.h"
#include "engine/render/Mesh_Combiner.h"
#include "engine/render/Water_Surface.h"

namespace wh {
namespace {

constexpr float Pi = 3.14159265f;
// The square the sun's shadow map covers around where the camera looks, and
// its resolution. [Units: world units, texels]
constexpr float Shadow_Extent = 60;
// With an extent of 60 one texel covers 60 / 2048, about 0.03 world units; a larger extent at the
// same size makes the shadow edges coarser.
constexpr int Shadow_Map_Size = 2048;
// Per instance: the model matrix (16 floats) and the colour (4).
constexpr int Instance_Floats = 20;

// The fog of the shapes and the water alike: it thickens in a straight line
// from its start to its end distance. Fragment shaders begin with it.
const char* Fog_Fragment_Head = R"(#version 330 core
uniform vec3 u_camera;
uniform vec3 u_fog;        // start, end, on (1) or off (0)
uniform vec3 u_fog_colour;
vec3 fogged(vec3 colour, vec3 world) {
  if (u_fog.z < 0.5) return colour;
  float d = distance(world, u_camera);
  float f = clamp((d - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0);
  return mix(colour, u_fog_colour, f);
}
)";

// The locations are a contract with Build_Mesh and Bake_Combined. A mat4 takes four locations, so
// a_model fills 2 to 5 and the colour comes at 6. The model's scale changes the normal's length,
// which is why the fragment shader normalizes it again.
const char* Vertex_Shader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in mat4 a_model;
layout(location = 6) in vec4 a_colour;
uniform mat4 u_view_projection;
uniform mat4 u_light;
out vec3 v_normal;
out vec3 v_world;
out vec4 v_colour;
out vec4 v_light;
void main() {
  vec4 world = a_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_light = u_light * world;
  v_normal = mat3(a_model) * a_normal;
  v_colour = a_colour;
  gl_Position = u_view_projection * world;
}
)";

// Has no #version line of its own: Init puts Fog_Fragment_Head in front, which also supplies
// fogged and the camera. Only light 0 is dimmed by the shadow, because Light_View_Projection
// renders the map from that light. Points outside the map keep lit at 1, so they count as in the
// sun. The bias of 0.002 is a share of the light's depth range of 119.9 units, about 0.24 world
// units.
const char* Fragment_Shader = R"(
in vec3 v_normal;
in vec3 v_world;
in vec4 v_colour;
in vec4 v_light;
uniform sampler2DShadow u_shadow_map;
uniform float u_shadows;
uniform vec3 u_lights[4];         // towards each light, the strongest first
uniform vec3 u_light_colours[4];  // colour times intensity
uniform int u_light_count;
uniform vec3 u_ambient;
out vec4 o_colour;
void main() {
  vec3 n = normalize(v_normal);
  float lit = 1.0;
  if (u_shadows > 0.5) {
    vec3 p = v_light.xyz / v_light.w * 0.5 + 0.5;
    if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0) {
      // Four taps soften the edge; the bias keeps faces from shadowing themselves.
      vec2 texel = 1.0 / vec2(textureSize(u_shadow_map, 0));
      lit = 0.0;
      for (int i = 0; i < 4; ++i) {
        vec2 o = vec2(i % 2 == 0 ? -0.5 : 0.5, i < 2 ? -0.5 : 0.5) * texel;
        lit += texture(u_shadow_map, vec3(p.xy + o, p.z - 0.002)) * 0.25;
      }
    }
  }
  // Faces are lit from either side: planes and ribbons have one face for both.
  vec3 light = u_ambient;
  for (int i = 0; i < u_light_count; ++i)
    light += 0.55 * u_light_colours[i] * abs(dot(n, u_lights[i])) * (i == 0 ? lit : 1.0);
  vec3 colour = v_colour.rgb * light;
  colour = fogged(colour, v_world);
  o_colour = vec4(colour, v_colour.a);
}
)";

// The sky behind everything: one triangle over the screen; each pixel looks
// along its own ray, the horizon in the camera's background colour, rising to
// the zenith's colour, the dawn's glow towards the sun, and the two bodies.
const char* Sky_Vertex_Shader = R"(#version 330 core
uniform mat4 u_view_projection;
out vec3 v_ray;
void main() {
  vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  mat4 inverse_vp = inverse(u_view_projection);
  vec4 near = inverse_vp * vec4(corner, -1.0, 1.0);
  vec4 far = inverse_vp * vec4(corner, 1.0, 1.0);
  v_ray = far.xyz / far.w - near.xyz / near.w;
  gl_Position = vec4(corner, 0.999999, 1.0);
}
)";

// The two bodies are found by comparing a cosine, so their directions must have unit length. The
// sun is full within about 1.4 degrees of its centre (cosine 0.9997) and gone at about 2 degrees
// (0.9994). The glow keeps 0.35 of its strength on the side away from the sun and reaches full
// strength towards it. Below up -0.02 neither body is drawn.
const char* Sky_Fragment_Shader = R"(#version 330 core
in vec3 v_ray;
uniform vec3 u_horizon;
uniform vec3 u_zenith;
uniform vec4 u_glow;
uniform vec3 u_sun_body;
uniform vec3 u_moon_body;
out vec4 o_colour;
void main() {
  vec3 ray = normalize(v_ray);
  float up = ray.y;
  vec3 colour = mix(u_horizon, u_zenith, smoothstep(0.0, 0.45, up));
  float towards_sun = max(dot(ray, u_sun_body), 0.0);
  float low = 1.0 - smoothstep(0.0, 0.35, abs(up));
  colour = mix(colour, u_glow.rgb, u_glow.a * low * (0.35 + 0.65 * pow(towards_sun, 6.0)));
  if (up > -0.02) {
    float sun = smoothstep(0.9994, 0.9997, dot(ray, u_sun_body));
    float halo = pow(towards_sun, 300.0) * 0.35;
    colour = mix(colour, vec3(1.0, 0.97, 0.86), clamp(sun + halo, 0.0, 1.0));
    float moon = smoothstep(0.9995, 0.9997, dot(ray, u_moon_body));
    colour = mix(colour, vec3(0.86, 0.88, 0.95), moon);
  }
  o_colour = vec4(colour, 1.0);
}
)";

// Water: a flat surface whose colour ripples with two scrolling layers of a
// wave pattern, lit and fogged like the shapes.
const char* Water_Vertex_Shader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
uniform mat4 u_view_projection;
uniform mat4 u_model;
out vec2 v_uv;
out vec3 v_world;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_uv = a_position.xz + 0.5;
  gl_Position = u_view_projection * world;
}
)";

// Needs Fog_Fragment_Head in front, as Fragment_Shader does. Each wave pattern stays within -1 and
// 1 and the weights 0.6 and 0.4 add up to 1, so the brightness factor runs from 0.65 to 1.05.
// Because of the factor 2, a texture colour of 0.5 leaves u_colour as it is.
const char* Water_Fragment_Shader = R"(
in vec2 v_uv;
in vec3 v_world;
uniform vec4 u_colour;
uniform vec3 u_texture_colour;
uniform vec4 u_main;     // scale, offset
uniform vec4 u_detail;   // scale, offset
uniform vec3 u_light;    // what a face turned up gets from every light
out vec4 o_colour;
const float Tau = 6.2831853;
// Whole repeats of a layer look the same: the pattern has period 1.
float waves(vec2 p) {
  return sin(Tau * p.x) * 0.5 + sin(Tau * (p.y + 0.5 * sin(Tau * p.x))) * 0.5;
}
void main() {
  float ripple = 0.6 * waves(v_uv * u_main.xy + u_main.zw) + 0.4 * waves(v_uv * u_detail.xy + u_detail.zw);
  vec3 colour = u_texture_colour * 2.0 * u_colour.rgb * (0.85 + 0.2 * ripple) * u_light;
  colour = fogged(colour, v_world);
  o_colour = vec4(colour, u_colour.a);
}
)";

// Takes the position and the model at the same locations as Vertex_Shader, so the shadow pass can
// draw with the vertex arrays of the colour pass.
const char* Depth_Vertex_Shader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 2) in mat4 a_model;
uniform mat4 u_view_projection;
void main() { gl_Position = u_view_projection * a_model * vec4(a_position, 1.0); }
)";

// Nothing to output: the shadow framebuffer has no colour attachment, and OpenGL writes the depth
// by itself.
const char* Depth_Fragment_Shader = R"(#version 330 core
void main() {}
)";

// Returns 0 on failure, which OpenGL never gives to a real shader, so callers can test the result
// as a flag. The log text is cut to fit the buffer.
unsigned Compile(GLenum kind, const char* source) {
  const unsigned shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char text[1024];
    glGetShaderInfoLog(shader, sizeof text, nullptr, text);
    Log::Error(std::string("renderer: shader does not compile: ") + text);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Builds a program from two sources, or returns 0 after a log line; the destructor and Draw take a
// program of 0 to mean that it is not there.
unsigned Link(const char* vertex, const char* fragment) {
  const unsigned vs = Compile(GL_VERTEX_SHADER, vertex);
  const unsigned fs = Compile(GL_FRAGMENT_SHADER, fragment);
  if (!vs || !fs) return 0;
  const unsigned program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // A shader attached to a program is only marked here; OpenGL frees it once the program is
  // deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    Log::Error("renderer: shader program does not link");
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// Vertex layout: position (3), normal (3).
struct Mesh_Data {
  std::vector<float> Vertices;
  std::vector<std::uint32_t> Indices;
  void Vertex(Vec3 p, Vec3 n) {
    Vertices.insert(Vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
  }
  // The number of vertices so far, six floats each. Read before a face is added, it is the index
  // of that face's first vertex.
  std::uint32_t Count() const { return static_cast<std::uint32_t>(Vertices.size() / 6); }
};

// The vector must not be zero, since its length is divided by.
Vec2 Unit(Vec2 v) { return v * (1 / v.Length()); }

// A unit box centred on the origin.
Mesh_Data Box() {
  Mesh_Data m;
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : normals) {
    // Any axis that is not parallel to the normal will do; a parallel one would make the cross
    // product zero and flatten the face. The top and bottom take x, the sides take y.
    const Vec3 a = std::abs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    const Vec3 b = Cross(n, a);
    const std::uint32_t base = m.Count();
    // For n = (1, 0, 0), a is y and b is z, so the corner (-1, -1) lands at (0.5, -0.5, -0.5). The
    // faces share no corners, because each needs its own flat normal: 24 vertices and 36 indices
    // in all.
    for (const auto& [s, t] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
      m.Vertex((n + a * float(s) + b * float(t)) * 0.5f, n);
    m.Indices.insert(m.Indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return m;
}

// A surface of revolution around y, from a profile of (radius, height)
// points with their normals; diameter and height 1 at unit size.
Mesh_Data Revolve(const std::vector<std::pair<Vec2, Vec2>>& profile, int segments) {
  Mesh_Data m;
  // Runs one past the last segment, so the first column is repeated at the full turn and the last
  // strip closes without wrapping its indices. 24 segments give 25 columns.
  for (int i = 0; i <= segments; ++i) {
    const float a = 2 * Pi * float(i) / float(segments);
    const float c = std::cos(a), s = std::sin(a);
    for (const auto& [p, n] : profile) m.Vertex({p.x * c, p.y, p.x * s}, Vec3{n.x * c, n.y, n.x * s});
  }
  const auto rows = static_cast<std::uint32_t>(profile.size());
  for (std::uint32_t i = 0; i < std::uint32_t(segments); ++i)
    for (std::uint32_t j = 0; j + 1 < rows; ++j) {
      // Vertices lie column by column, so point j of column i has index i * rows + j. With the
      // sphere's 13 rows, point 2 of column 3 is vertex 41, and b is the same point one column on,
      // vertex 54.
      const std::uint32_t a = i * rows + j, b = (i + 1) * rows + j;
      m.Indices.insert(m.Indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  return m;
}

Mesh_Data Sphere() {
  std::vector<std::pair<Vec2, Vec2>> profile;
  // Thirteen points from pole to pole in steps of 15 degrees. On a sphere the direction from the
  // centre is also the normal, so half of it is the position.
  for (int i = 0; i <= 12; ++i) {
    const float a = -Pi / 2 + Pi * float(i) / 12;
    const Vec2 n{std::cos(a), std::sin(a)};
    profile.push_back({n * 0.5f, n});
  }
  return Revolve(profile, 24);
}

// A body of diameter 1 from y -0.25 to 0.25 with a rounded cap at each end,
// 1 high in all, so that its size is its extent like every other kind.
Mesh_Data Capsule() {
  constexpr float Radius = 0.5f, Cap = 0.25f;  // the caps' height
  std::vector<std::pair<Vec2, Vec2>> profile;
  for (int end = 0; end < 2; ++end)
    for (int i = 0; i <= 6; ++i) {
      // The lower cap runs from -90 to 0 degrees and the upper from 0 to 90. Both contain the
      // angle 0, at y -0.25 and y 0.25, and Revolve joins these two neighbours into the straight
      // side.
      const float a = (end == 0 ? -Pi / 2 : 0) + Pi / 2 * float(i) / 6;
      const float c = std::cos(a), s = std::sin(a);
      // The caps are flattened, 0.5 wide but 0.25 high, so the normal is not the direction from
      // the centre. An ellipse's normal has the two radii swapped: the cosine takes the height and
      // the sine takes the radius.
      const Vec2 n = Unit({c * Cap, s * Radius});
      profile.push_back({Vec2{c * Radius, (end == 0 ? -Cap : Cap) + s * Cap}, n});
    }
  return Revolve(profile, 20);
}

// Diameter 1 at the base (y -0.5), the point at y 0.5.
Mesh_Data Cone() {
  // The side goes from (0.5, -0.5) to (0, 0.5), a step of (-0.5, 1), and (1, 0.5) is square to
  // that. The rim is listed twice below so that the base and the side keep separate normals and a
  // sharp edge between them.
  const Vec2 side = Unit({1, 0.5f});
  return Revolve({{{0, -0.5f}, {0, -1}}, {{0.5f, -0.5f}, {0, -1}}, {{0.5f, -0.5f}, side}, {{0, 0.5f}, side}}, 24);
}

// A band 1 wide across x running from z -0.5 to 0.5, one wave up and down.
Mesh_Data Ribbon() {
  constexpr int Segments = 16;
  Mesh_Data m;
  for (int i = 0; i <= Segments; ++i) {
    const float z = -0.5f + float(i) / Segments;
    // The lowest point is y -0.5 at z -0.25 and the highest y 0.5 at z 0.25, so the ribbon is 1
    // high like the other solid kinds.
    const float y = 0.5f * std::sin(2 * Pi * z);
    // The slope of the curve is 0.5 * 2 * Pi * cos(2 * Pi * z), which is Pi * cos(2 * Pi * z); the
    // normal is up with minus that slope along z.
    const Vec3 n = Vec3{0, 1, -Pi * std::cos(2 * Pi * z)}.Normalized();
    m.Vertex({-0.5f, y, z}, n);
    m.Vertex({0.5f, y, z}, n);
  }
  for (std::uint32_t i = 0; i < Segments; ++i) {
    // Each step adds a left and a right vertex, so step i starts at 2 * i, and its quad uses that
    // pair and the next.
    const std::uint32_t a = 2 * i;
    m.Indices.insert(m.Indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
  }
  return m;
}

Mesh_Data Cylinder() {
  // Both rims appear twice, once with the cap's normal and once with the side's, to keep the edges
  // sharp. The strips between the doubled points have no area and draw nothing.
  return Revolve({{{0, -0.5f}, {0, -1}}, {{0.5f, -0.5f}, {0, -1}}, {{0.5f, -0.5f}, {1, 0}},
                  {{0.5f, 0.5f}, {1, 0}}, {{0.5f, 0.5f}, {0, 1}}, {{0, 0.5f}, {0, 1}}},
                 24);
}

// A unit square on the ground plane, facing up.
Mesh_Data Plane() {
  Mesh_Data m;
  for (const auto& [x, z] : {std::pair{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}})
    m.Vertex({x, 0, z}, {0, 1, 0});
  // Init_Water draws with these same buffers, so a change to the plane's vertices or indices
  // changes the water too.
  m.Indices = {0, 1, 2, 0, 2, 3};
  return m;
}

}  // namespace

// The context that Init ran in must still be current, because the deletes are OpenGL calls.
Gl_Renderer::~Gl_Renderer() {
  for (Mesh& m : Meshes_) {
    // A kind that was never built, as when Init stopped early, has no vertex array and is passed
    // over.
    if (!m.Vao[Opaque]) continue;
    glDeleteBuffers(1, &m.Vertices);
    glDeleteBuffers(1, &m.Indices);
    glDeleteBuffers(Pass_Count, m.Instances.data());
    glDeleteVertexArrays(Pass_Count, m.Vao.data());
  }
  if (Program_) glDeleteProgram(Program_);
  if (Sky_Program_) glDeleteProgram(Sky_Program_);
  if (Water_Program_) glDeleteProgram(Water_Program_);
  // Only the vertex array belongs to the water; its vertices and indices are the plane's, deleted
  // with the meshes above.
  if (Water_Vao_) glDeleteVertexArrays(1, &Water_Vao_);
  for (auto& [serial, baked] : Baked_) {
    glDeleteVertexArrays(1, &baked.Vao);
    glDeleteBuffers(1, &baked.Vertices);
    glDeleteBuffers(1, &baked.Indices);
  }
  if (Sky_Vao_) glDeleteVertexArrays(1, &Sky_Vao_);
  if (Depth_Program_) glDeleteProgram(Depth_Program_);
  if (Shadow_Frame_) glDeleteFramebuffers(1, &Shadow_Frame_);
  if (Shadow_Map_) glDeleteTextures(1, &Shadow_Map_);
}

// Makes the depth program, the depth texture and the framebuffer that draws into it. Returns false
// when the program does not link or the framebuffer is not complete.
bool Gl_Renderer::Init_Shadows() {
  Depth_Program_ = Link(Depth_Vertex_Shader, Depth_Fragment_Shader);
  if (!Depth_Program_) return false;
  U_Depth_View_Projection_ = glGetUniformLocation(Depth_Program_, "u_view_projection");
  glGenTextures(1, &Shadow_Map_);
  glBindTexture(GL_TEXTURE_2D, Shadow_Map_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, Shadow_Map_Size, Shadow_Map_Size, 0, GL_DEPTH_COMPONENT,
               GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes a lookup compare the given depth with the stored one and return how far the point is
  // lit, which is what sampler2DShadow in Fragment_Shader expects. With linear filtering the
  // result can lie between 0 and 1.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &Shadow_Frame_);
  glBindFramebuffer(GL_FRAMEBUFFER, Shadow_Frame_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, Shadow_Map_, 0);
  // With no colour attachment, the draw and read buffers must be switched off, or OpenGL 3.3 does
  // not count the framebuffer as complete.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

// An orthographic view along the sun over the square the camera looks at.
Mat4 Gl_Renderer::Light_View_Projection(const Camera_View& camera) const {
  // Takes the first light as the sun; with no lights the view looks straight down.
  const Vec3 Sun_Direction = Lighting_.Light_Count > 0 ? Lighting_.Lights[0].Towards : Vec3::Up();
  // The square is centred 60 / 3 = 20 units ahead of the camera, so more of the map falls on what
  // is in view than on what lies behind.
  const Vec3 centre = camera.Position + (camera.Rotation * Vec3::Forward()) * (Shadow_Extent / 3);
  Camera_View sun;
  sun.Position = centre + Sun_Direction * Shadow_Extent;
  // When the sun is nearly overhead, up would be parallel to the view and give no rotation about
  // it, so forward takes its place.
  sun.Rotation = Quat::Look_Rotation(Sun_Direction * -1.0f, std::abs(Sun_Direction.y) > 0.99f ? Vec3::Forward() : Vec3::Up());
  // h is half the square, so 30 units to either side reach the edge of the map. The sun stands 60
  // units from the centre and the far plane is at 120, which leaves about as much depth behind the
  // centre as in front of it.
  const float h = Shadow_Extent / 2, n = 0.1f, f = Shadow_Extent * 2;
  // Stored column by column: the last four numbers are the translation. A point at distance 60
  // gets a depth of (120 - 120.1) / 119.9, almost 0, the middle of the range from -1 to 1.
  const Mat4 ortho{1 / h, 0, 0, 0, 0, 1 / h, 0, 0, 0, 0, -2 / (f - n), 0, 0, 0, -(f + n) / (f - n), 1};
  return Mat4_Multiply(ortho, View_Matrix(sun));
}

// Draws the instances already uploaded by Draw with whatever program is in use, which lets the
// shadow and colour passes share it. The caller binds the program and sets its uniforms first.
void Gl_Renderer::Draw_Batches(Pass pass, int& draw_calls) {
  for (int i = 0; i < Shape_Kind_Count; ++i) {
    const auto& batch = Batches_[pass][i];
    // The instance buffer of an empty batch is not refreshed by Draw and may still hold an earlier
    // frame's data.
    if (batch.empty()) continue;
    const Mesh& mesh = Meshes_[i];
    glBindVertexArray(mesh.Vao[pass]);
    // The batch's length gives the instance count: 60 floats are 3 instances of 20.
    glDrawElementsInstanced(GL_TRIANGLES, mesh.Index_Count, GL_UNSIGNED_INT, nullptr,
                            GLsizei(batch.size() / Instance_Floats));
    ++draw_calls;
  }
  glBindVertexArray(0);
}

// Uploads one copy of the shape and makes a vertex array and an instance buffer per pass, so that
// opaque and see-through instances of one kind can both stay uploaded during a frame.
void Gl_Renderer::Build_Mesh(Mesh& mesh, const std::vector<float>& vertices,
                             const std::vector<std::uint32_t>& indices) {
  glGenBuffers(1, &mesh.Vertices);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.Vertices);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &mesh.Indices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.Indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  mesh.Index_Count = int(indices.size());
  glGenVertexArrays(Pass_Count, mesh.Vao.data());
  glGenBuffers(Pass_Count, mesh.Instances.data());
  for (int pass = 0; pass < Pass_Count; ++pass) {
    glBindVertexArray(mesh.Vao[pass]);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.Vertices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    // The index buffer's binding is stored in the vertex array, so it has to be made again for
    // every pass.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.Indices);
    // glVertexAttribPointer keeps the buffer bound at the time of the call. The switch must
    // therefore come after attributes 0 and 1, which read the shape, and before those that read
    // instances.
    glBindBuffer(GL_ARRAY_BUFFER, mesh.Instances[pass]);
    for (int column = 0; column < 5; ++column) {  // four matrix columns, then the colour
      // Columns 0 to 3 go to locations 2 to 5 and the colour to 6. The colour starts 16 floats, or
      // 64 bytes, into an instance of 80 bytes.
      const unsigned location = column < 4 ? 2 + unsigned(column) : 6;
      glEnableVertexAttribArray(location);
      glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, Instance_Floats * sizeof(float),
                            reinterpret_cast<void*>(std::size_t(column) * 4 * sizeof(float)));
      // Moves on once per instance instead of once per vertex.
      glVertexAttribDivisor(location, 1);
    }
  }
  glBindVertexArray(0);
}

// Only the main program is essential: without it Init fails at once, while a missing shadow map,
// sky or water leaves a warning and Init goes on.
bool Gl_Renderer::Init() {
  // The joined string lives until the end of this statement, so the pointer stays valid while Link
  // compiles it.
  Program_ = Link(Vertex_Shader, (std::string(Fog_Fragment_Head) + Fragment_Shader).c_str());
  if (!Program_) return false;
  U_View_Projection_ = glGetUniformLocation(Program_, "u_view_projection");
  U_Camera_ = glGetUniformLocation(Program_, "u_camera");
  U_Lights_ = glGetUniformLocation(Program_, "u_lights");
  U_Light_Colours_ = glGetUniformLocation(Program_, "u_light_colours");
  U_Light_Count_ = glGetUniformLocation(Program_, "u_light_count");
  U_Ambient_ = glGetUniformLocation(Program_, "u_ambient");
  U_Fog_ = glGetUniformLocation(Program_, "u_fog");
  U_Fog_Colour_ = glGetUniformLocation(Program_, "u_fog_colour");
  U_Light_ = glGetUniformLocation(Program_, "u_light");
  U_Shadow_Map_ = glGetUniformLocation(Program_, "u_shadow_map");
  U_Shadows_ = glGetUniformLocation(Program_, "u_shadows");
  if (!Init_Shadows()) Log::Warning("renderer: no shadow map; shadows stay off");
  Sky_Program_ = Link(Sky_Vertex_Shader, Sky_Fragment_Shader);
  if (Sky_Program_) {
    U_Sky_View_Projection_ = glGetUniformLocation(Sky_Program_, "u_view_projection");
    U_Sky_Horizon_ = glGetUniformLocation(Sky_Program_, "u_horizon");
    U_Sky_Zenith_ = glGetUniformLocation(Sky_Program_, "u_zenith");
    U_Sky_Glow_ = glGetUniformLocation(Sky_Program_, "u_glow");
    U_Sky_Sun_ = glGetUniformLocation(Sky_Program_, "u_sun_body");
    U_Sky_Moon_ = glGetUniformLocation(Sky_Program_, "u_moon_body");
    // Has no attributes, as the sky's corners come from gl_VertexID, but a core context refuses to
    // draw without a vertex array bound.
    glGenVertexArrays(1, &Sky_Vao_);
  } else {
    Log::Warning("renderer: no sky; the background colour shows instead");
  }
  // In the order of Shape_Kind.
  const Mesh_Data shapes[Shape_Kind_Count] = {Box(), Sphere(), Capsule(), Cylinder(), Plane(), Cone(), Ribbon()};
  for (int i = 0; i < Shape_Kind_Count; ++i) {
    Build_Mesh(Meshes_[i], shapes[i].Vertices, shapes[i].Indices);
    // Kept in memory as well, because Bake_Combined transforms these vertices itself.
    Shape_Vertices_[std::size_t(i)] = shapes[i].Vertices;
    Shape_Indices_[std::size_t(i)] = shapes[i].Indices;
  }
  // Has to follow the loop above: it reads the plane's buffers.
  Init_Water();
  // An error recorded before Init and not yet fetched also makes this false.
  return glGetError() == GL_NO_ERROR;
}

// Renders one frame into the default framebuffer and leaves that bound. The order matters:
// instances are uploaded before anything draws them, the shadow map is filled before the colour
// pass samples it, and see-through surfaces come after the opaque ones they blend over.
void Gl_Renderer::Draw(const Render_List& list, const Camera_View& camera, int width, int height) {
  Stats_ = {};
  for (auto& pass : Batches_)
    for (auto& batch : pass) batch.clear();
  for (const Shape_Renderer* r : list.Items()) {
    const Scene_Object& o = r->Object();
    const Vec3 scale = o.Lossy_Scale();
    const Vec3 size{r->Size.x * scale.x, r->Size.y * scale.y, r->Size.z * scale.z};
    // Read now, so a layer set this frame shows in this frame.
    const Color colour = r->Drawn_Colour();
    // Fully transparent shapes would change no pixel, so they cost no instance.
    if (colour.a <= 0) continue;
    const Mat4 model = Mat4_Transform(o.Transform_Point(r->Offset), o.Rotation() * r->Turn, size);
    // Alpha decides the pass: 1 or more is opaque, anything lower see-through. Only the opaque
    // pass goes into the shadow map, so a shape at alpha 0.5 casts no shadow.
    auto& batch = Batches_[colour.a < 1 ? See_Through : Opaque][static_cast<int>(r->Kind)];
    // The 16 matrix floats and then the 4 of the colour, the order and the size that Build_Mesh
    // described to OpenGL.
    batch.insert(batch.end(), model.begin(), model.end());
    batch.insert(batch.end(), {colour.r, colour.g, colour.b, colour.a});
  }

  // Particles join the same batches as the shapes, so this must come before the upload.
  if (Particles_) Batch_Particles(*Particles_);

  // Instances go up once and serve the shadow and the colour passes.
  for (int pass = 0; pass < Pass_Count; ++pass)
    for (int i = 0; i < Shape_Kind_Count; ++i) {
      const auto& batch = Batches_[pass][i];
      if (batch.empty()) continue;
      glBindBuffer(GL_ARRAY_BUFFER, Meshes_[i].Instances[pass]);
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.size() * sizeof(float)), batch.data(), GL_STREAM_DRAW);
      Stats_.Instances += int(batch.size() / Instance_Floats);
    }
  glEnable(GL_DEPTH_TEST);
  // Planes and ribbons are single sheets to be seen from both sides, so no face is dropped for its
  // winding.
  glDisable(GL_CULL_FACE);

  const bool shadows = Shadows_ && Depth_Program_;
  // Worked out even with shadows off, because the main program's light matrix is set either way.
  const Mat4 light = Light_View_Projection(camera);
  if (shadows) {
    glBindFramebuffer(GL_FRAMEBUFFER, Shadow_Frame_);
    glViewport(0, 0, Shadow_Map_Size, Shadow_Map_Size);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(Depth_Program_);
    glUniformMatrix4fv(U_Depth_View_Projection_, 1, GL_FALSE, light.data());
    Draw_Batches(Opaque, Stats_.Draw_Calls);
    Draw_Combined(Opaque, Stats_.Draw_Calls);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  // The shadow pass left the viewport at the map's size.
  glViewport(0, 0, width, height);
  glClearColor(camera.Sky_Colour.r, camera.Sky_Colour.g, camera.Sky_Colour.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // A height of 0 gives a ratio of 1 rather than a division by zero.
  const Mat4 vp = Mat4_Multiply(Projection_Matrix(camera, height > 0 ? float(width) / float(height) : 1),
                                View_Matrix(camera));
  if (Lighting_.Sky.Shown && Sky_Program_) {
    Draw_Sky(vp, camera);
    ++Stats_.Draw_Calls;
  }
  glUseProgram(Program_);
  glUniformMatrix4fv(U_View_Projection_, 1, GL_FALSE, vp.data());
  glUniformMatrix4fv(U_Light_, 1, GL_FALSE, light.data());
  glUniform1f(U_Shadows_, shadows ? 1.0f : 0.0f);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, Shadow_Map_);
  glUniform1i(U_Shadow_Map_, 0);
  glUniform3f(U_Camera_, camera.Position.x, camera.Position.y, camera.Position.z);
  Set_Light_Uniforms();
  glUniform3f(U_Fog_, camera.Fog_Start, camera.Fog_End, camera.Fog ? 1.0f : 0.0f);
  glUniform3f(U_Fog_Colour_, camera.Fog_Colour.r, camera.Fog_Colour.g, camera.Fog_Colour.b);
  Draw_Batches(Opaque, Stats_.Draw_Calls);
  Draw_Combined(Opaque, Stats_.Draw_Calls);
  // From here on surfaces are still hidden by opaque ones in front, but write no depth, so a
  // see-through surface does not cut out another drawn after it.
  glDepthMask(GL_FALSE);
  if (Water_ && Water_Program_) Draw_Water(*Water_, vp, camera);
  // Draw_Water leaves its own program in use.
  glUseProgram(Program_);
  Draw_Batches(See_Through, Stats_.Draw_Calls);
  Draw_Combined(See_Through, Stats_.Draw_Calls);
  // Must be on again before the next frame, since glClear leaves the depth buffer untouched while
  // depth writes are off.
  glDepthMask(GL_TRUE);
  // Comes after every Draw_Combined of the frame, as those calls mark the meshes still in use.
  Forget_Unseen_Combined();
}

// Each particle as a small sphere, or as a streak along its flight.
void Gl_Renderer::Batch_Particles(const Particle_List& particles) {
  for (const Particle_System* effect : particles.Items()) {
    const Color c = effect->Colour;
    const Shape_Kind kind = effect->Streaks ? Shape_Kind::Box : Shape_Kind::Sphere;
    // The colour belongs to the effect, so its particles all go to one batch.
    auto& batch = Batches_[c.a < 1 ? See_Through : Opaque][static_cast<int>(kind)];
    for (const Particle& p : effect->Particles()) {
      Quat rotation;
      if (effect->Streaks) {
        const float speed = p.Velocity.Length();
        // A particle almost at rest has no direction of flight, and dividing by its speed would
        // blow up; it keeps the default rotation.
        if (speed > 1e-4f) {
          const Vec3 along = p.Velocity / speed;
          // A forward square to the flight, so that the streak's length (its
          // y) runs exactly along it.
          const Vec3 side = std::abs(along.x) < 0.9f ? Vec3::Right() : Vec3::Forward();
          // The flight direction is passed as up. The side axis was picked so as not to be
          // parallel to it, which keeps the cross product away from zero: a flight along x uses
          // forward instead of right.
          rotation = Quat::Look_Rotation(Cross(side, along).Normalized(), along);
        }
      }
      const Mat4 model = Mat4_Transform(p.Position, rotation, effect->Particle_Size);
      batch.insert(batch.end(), model.begin(), model.end());
      batch.insert(batch.end(), {c.r, c.g, c.b, c.a});
    }
  }
}

void Gl_Renderer::Init_Water() {
  Water_Program_ = Link(Water_Vertex_Shader, (std::string(Fog_Fragment_Head) + Water_Fragment_Shader).c_str());
  if (!Water_Program_) {
    Log::Warning("renderer: no water shader; water surfaces are not drawn");
    return;
  }
  // The order must match the enum in Draw_Water, which indexes U_Water_ by position; a new uniform
  // goes to the same place in both.
  for (const char* name : {"u_view_projection", "u_model", "u_colour", "u_main", "u_detail", "u_light", "u_camera",
                           "u_fog", "u_fog_colour", "u_texture_colour"})
    U_Water_.push_back(glGetUniformLocation(Water_Program_, name));
  // The flat plane's own vertices, positions only.
  const Mesh& plane = Meshes_[static_cast<int>(Shape_Kind::Plane)];
  glGenVertexArrays(1, &Water_Vao_);
  glBindVertexArray(Water_Vao_);
  glBindBuffer(GL_ARRAY_BUFFER, plane.Vertices);
  glEnableVertexAttribArray(0);
  // Steps over the normals, which the water shader does not take: three floats read out of every
  // six.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, plane.Indices);
  glBindVertexArray(0);
}

// One draw per surface: there are few, and each has its own layers.
void Gl_Renderer::Draw_Water(const Water_List& water, const Mat4& view_projection, const Camera_View& camera) {
  enum { View_Projection, Model, Colour, Main, Detail, Light, Camera, Fog, Fog_Colour, Texture_Colour };
  // What a face turned up receives: the light every face gets, and each light
  // by how high it stands.
  Vec3 light{Lighting_.Ambient.r, Lighting_.Ambient.g, Lighting_.Ambient.b};
  for (int i = 0; i < Lighting_.Light_Count; ++i) {
    const Scene_Light& l = Lighting_.Lights[std::size_t(i)];
    // The same 0.55 and absolute value as in Fragment_Shader, for a normal of (0, 1, 0), where the
    // dot product is just y. A light with y 0.8 adds 0.44 of its colour. The sum holds for every
    // surface, so it is made once per frame.
    const float up = 0.55f * std::abs(l.Towards.y);
    light += Vec3{l.Colour.r, l.Colour.g, l.Colour.b} * up;
  }
  glUseProgram(Water_Program_);
  glUniformMatrix4fv(U_Water_[View_Projection], 1, GL_FALSE, view_projection.data());
  glUniform3f(U_Water_[Light], light.x, light.y, light.z);
  glUniform3f(U_Water_[Camera], camera.Position.x, camera.Position.y, camera.Position.z);
  glUniform3f(U_Water_[Fog], camera.Fog_Start, camera.Fog_End, camera.Fog ? 1.0f : 0.0f);
  glUniform3f(U_Water_[Fog_Colour], camera.Fog_Colour.r, camera.Fog_Colour.g, camera.Fog_Colour.b);
  glBindVertexArray(Water_Vao_);
  const int index_count = Meshes_[static_cast<int>(Shape_Kind::Plane)].Index_Count;
  for (const Water_Surface* surface : water.Items()) {
    const Surface_Material* m = surface->Material.get();
    // A surface without a material has no colour or layers to draw with.
    if (!m) continue;
    const Scene_Object& o = surface->Object();
    const Vec3 scale = o.Lossy_Scale();
    // Size.y runs along z, since the plane lies flat. The height scale stays 1 because the plane's
    // vertices all have y 0.
    const Mat4 model =
        Mat4_Transform(o.Position(), o.Rotation(), {surface->Size.x * scale.x, 1, surface->Size.y * scale.z});
    glUniformMatrix4fv(U_Water_[Model], 1, GL_FALSE, model.data());
    glUniform4f(U_Water_[Colour], m->Colour.r, m->Colour.g, m->Colour.b, m->Colour.a);
    glUniform3f(U_Water_[Texture_Colour], m->Texture_Colour.r, m->Texture_Colour.g, m->Texture_Colour.b);
    glUniform4f(U_Water_[Main], m->Main.Scale.x, m->Main.Scale.y, m->Main.Offset.x, m->Main.Offset.y);
    glUniform4f(U_Water_[Detail], m->Detail.Scale.x, m->Detail.Scale.y, m->Detail.Offset.x, m->Detail.Offset.y);
    glDrawElements(GL_TRIANGLES, index_count, GL_UNSIGNED_INT, nullptr);
    ++Stats_.Draw_Calls;
  }
  glBindVertexArray(0);
}

// A merged mesh goes up once, baked in world space with its colours per
// vertex; it is drawn with the shapes' own shaders, its model the identity.
void Gl_Renderer::Bake_Combined(const Combined_Mesh& mesh, Baked_Mesh& baked) {
  constexpr int Floats = 10;  // position, normal, colour
  std::vector<float> vertices;
  std::vector<std::uint32_t> indices;
  for (const Combined_Part& part : mesh.Parts) {
    const auto& v = Shape_Vertices_[static_cast<std::size_t>(part.Kind)];
    const auto& idx = Shape_Indices_[static_cast<std::size_t>(part.Kind)];
    // Taken before the part's vertices are added. After a first part that is a box, base is 24, so
    // index 0 of the second part becomes 24.
    const auto base = static_cast<std::uint32_t>(vertices.size() / Floats);
    const Mat4& m = part.World;
    for (std::size_t i = 0; i + 5 < v.size(); i += 6) {
      const float x = v[i], y = v[i + 1], z = v[i + 2], nx = v[i + 3], ny = v[i + 4], nz = v[i + 5];
      // The matrix is stored by columns, with the translation in 12 to 14. Normals leave it out
      // because they are directions, and their length does not matter, as the fragment shader
      // normalizes them.
      vertices.insert(vertices.end(), {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
                                       m[2] * x + m[6] * y + m[10] * z + m[14], m[0] * nx + m[4] * ny + m[8] * nz,
                                       m[1] * nx + m[5] * ny + m[9] * nz, m[2] * nx + m[6] * ny + m[10] * nz,
                                       part.Colour.r, part.Colour.g, part.Colour.b, part.Colour.a});
    }
    for (std::uint32_t i : idx) indices.push_back(base + i);
  }
  glGenVertexArrays(1, &baked.Vao);
  glGenBuffers(1, &baked.Vertices);
  glGenBuffers(1, &baked.Indices);
  glBindVertexArray(baked.Vao);
  glBindBuffer(GL_ARRAY_BUFFER, baked.Vertices);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, baked.Indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  const auto stride = GLsizei(Floats * sizeof(float));
  // Only locations 0, 1 and 6 are switched on. Locations 2 to 5 stay off, so that the constant
  // model matrix set by Draw_Combined applies.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(6);
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glBindVertexArray(0);
  baked.Index_Count = int(indices.size());
}

void Gl_Renderer::Draw_Combined(Pass pass, int& draw_calls) {
  if (!Combined_) return;
  for (const Combined_Mesh* mesh : Combined_->Items()) {
    // Each mesh belongs to one pass. An opaque one is drawn twice with shadows on, once into the
    // map and once in colour.
    if (mesh->See_Through() != (pass == See_Through) || mesh->Parts.empty()) continue;
    // Creates an empty entry the first time a serial turns up, and its missing vertex array
    // triggers the baking. Afterwards the buffers are used as they are, so changed parts under the
    // same serial do not show while the entry lives.
    Baked_Mesh& baked = Baked_[mesh->Serial()];
    if (!baked.Vao) Bake_Combined(*mesh, baked);
    baked.Seen = true;
    glBindVertexArray(baked.Vao);
    // The model matrix's columns are constant attributes: the identity.
    for (unsigned column = 0; column < 4; ++column)
      glVertexAttrib4f(2 + column, column == 0, column == 1, column == 2, column == 3);
    glDrawElements(GL_TRIANGLES, baked.Index_Count, GL_UNSIGNED_INT, nullptr);
    ++draw_calls;
  }
  glBindVertexArray(0);
}

// Buffers of merged meshes that were not drawn this frame (gone, or
// disabled) are freed.
void Gl_Renderer::Forget_Unseen_Combined() {
  for (auto it = Baked_.begin(); it != Baked_.end();) {
    if (it->second.Seen) {
      // Cleared for the next frame, in which the mesh has to be drawn again to keep its buffers.
      // One that returns after being freed is simply baked anew.
      it->second.Seen = false;
      ++it;
      continue;
    }
    glDeleteVertexArrays(1, &it->second.Vao);
    glDeleteBuffers(1, &it->second.Vertices);
    glDeleteBuffers(1, &it->second.Indices);
    // erase returns the next entry; the iterator to the removed one is no longer valid.
    it = Baked_.erase(it);
  }
}

void Gl_Renderer::Set_Light_Uniforms() {
  // Starts at zero, so the slots without a light upload zeros; the shader stops at u_light_count
  // and does not read them.
  std::array<float, 3 * Scene_Lighting::Max_Lights> towards{}, colours{};
  // Light_Count must not exceed Max_Lights, the size of both arrays. Light 1 fills floats 3 to 5.
  for (int i = 0; i < Lighting_.Light_Count; ++i) {
    const Scene_Light& l = Lighting_.Lights[std::size_t(i)];
    towards[std::size_t(3 * i)] = l.Towards.x;
    towards[std::size_t(3 * i + 1)] = l.Towards.y;
    towards[std::size_t(3 * i + 2)] = l.Towards.z;
    colours[std::size_t(3 * i)] = l.Colour.r;
    colours[std::size_t(3 * i + 1)] = l.Colour.g;
    colours[std::size_t(3 * i + 2)] = l.Colour.b;
  }
  glUniform3fv(U_Lights_, Scene_Lighting::Max_Lights, towards.data());
  glUniform3fv(U_Light_Colours_, Scene_Lighting::Max_Lights, colours.data());
  glUniform1i(U_Light_Count_, Lighting_.Light_Count);
  glUniform3f(U_Ambient_, Lighting_.Ambient.r, Lighting_.Ambient.g, Lighting_.Ambient.b);
}

// Drawn first, at the far plane without writing depth, so the scene covers it.
void Gl_Renderer::Draw_Sky(const Mat4& view_projection, const Camera_View& camera) {
  const Scene_Sky& sky = Lighting_.Sky;
  glDepthMask(GL_FALSE);
  // With the test off the sky covers the whole screen whatever the depth buffer holds; both
  // settings are put back at the end for the shapes.
  glDisable(GL_DEPTH_TEST);
  glUseProgram(Sky_Program_);
  glUniformMatrix4fv(U_Sky_View_Projection_, 1, GL_FALSE, view_projection.data());
  // The horizon takes the colour the screen was cleared to, so the background looks alike near the
  // horizon with or without the sky.
  glUniform3f(U_Sky_Horizon_, camera.Sky_Colour.r, camera.Sky_Colour.g, camera.Sky_Colour.b);
  glUniform3f(U_Sky_Zenith_, sky.Zenith.r, sky.Zenith.g, sky.Zenith.b);
  glUniform4f(U_Sky_Glow_, sky.Glow.r, sky.Glow.g, sky.Glow.b, sky.Glow.a);
  glUniform3f(U_Sky_Sun_, sky.Sun.x, sky.Sun.y, sky.Sun.z);
  glUniform3f(U_Sky_Moon_, sky.Moon.x, sky.Moon.y, sky.Moon.z);
  glBindVertexArray(Sky_Vao_);
  // The corners (-1, -1), (3, -1) and (-1, 3) make one triangle that contains the whole screen,
  // with no seam across it.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

// Waits until OpenGL has carried out everything issued so far.
void Gl_Renderer::Finish() { glFinish(); }

// Reads the framebuffer that is bound, which after Draw is the default one, and returns RGBA with
// the top row first, the order Write_Png takes.
std::vector<std::uint8_t> Gl_Renderer::Read_Pixels(int width, int height) const {
  std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4);
  // Rows are packed without padding, which the size of the vector relies on.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // OpenGL's rows run bottom up.
  const std::size_t row = std::size_t(width) * 4;
  // Swaps rows from the outside in. With a height of 5, rows 0 and 4 and rows 1 and 3 change
  // places, and row 2 stays.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(pixels.begin() + std::ptrdiff_t(y * row), pixels.begin() + std::ptrdiff_t((y + 1) * row),
                     pixels.begin() + std::ptrdiff_t((height - 1 - y) * row));
  return pixels;
}

}  // namespace wh
