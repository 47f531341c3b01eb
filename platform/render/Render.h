#pragma once
// Everything of the render data model in one include.
#include "platform/render/Camera.h"
#include "platform/render/Color.h"
#include "platform/render/Gradient.h"
#include "platform/render/Light.h"
#include "platform/render/LightingPreset.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
