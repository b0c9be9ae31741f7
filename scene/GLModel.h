#pragma once

#include "scene/GLModelBatch.h"
#include "scene/Model.h"

// A model whose batches are GLModelBatch.
class GLModel : public Model {
public:
    ModelBatch *newBatch() override;

    // createBuffers of every batch, in order; true when all of them are.
    bool createBuffers();
};
