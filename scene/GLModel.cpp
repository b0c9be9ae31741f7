/*
 * Makes a model's batches and creates their buffers.
 */
#include "scene/GLModel.h"

ModelBatch *GLModel::newBatch() {
    return new GLModelBatch();
}

bool GLModel::createBuffers() {
    bool created = true;
    for (unsigned i = 0; i < batches.getCount(); i++) {
        // The call stands before &&, so one failure doesn't skip later batches.
        created = static_cast<GLModelBatch *>(batches[i])->createBuffers() && created;
    }
    return created;
}
