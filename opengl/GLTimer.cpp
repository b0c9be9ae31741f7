/*
 * Measures GPU time with a ring of timer queries, without waiting for the GPU. begin and end
 * bracket the work and mark a query pending; a later begin collects finished queries into a ring
 * of recent results, and milliseconds returns their median.
 */
#include "opengl/GLTimer.h"

#include "opengl/GLExtensions.h"

#include <algorithm>

GLTimer::GLTimer() : queries{}, pending{}, next(0), running(false), results{}, resultCount(0), resultNext(0) {}

bool GLTimer::supported() {
    return GL_ARB_timer_query;
}

void GLTimer::collect() {
    for (int i = 0; i < QUERY_COUNT; i++) {
        if (!pending[i]) continue;
        GLint available = 0;
        glGetQueryObjectiv(queries[i], GL_QUERY_RESULT_AVAILABLE, &available);
        if (!available) continue;
        GLuint64 nanoseconds = 0;
        glGetQueryObjectui64v(queries[i], GL_QUERY_RESULT, &nanoseconds);
        pending[i] = false;
        // Nanoseconds to milliseconds: 2500000 becomes 2.5.
        results[resultNext] = static_cast<float>(static_cast<double>(nanoseconds) * 1e-6);
        resultNext = (resultNext + 1) % RESULT_COUNT;
        if (resultCount < RESULT_COUNT) resultCount++;
    }
}

void GLTimer::begin() {
    if (!supported() || running) return;
    if (queries[0] == 0) glGenQueries(QUERY_COUNT, queries);
    collect();
    // The ring is full of unfinished queries, so this measurement is skipped; running stays false
    // and the matching end does nothing.
    if (pending[next]) return;
    glBeginQuery(GL_TIME_ELAPSED, queries[next]);
    running = true;
}

void GLTimer::end() {
    if (!running) return;
    glEndQuery(GL_TIME_ELAPSED);
    pending[next] = true;
    next = (next + 1) % QUERY_COUNT;
    running = false;
}

float GLTimer::milliseconds() const {
    if (resultCount == 0) return -1.0f;
    float sorted[RESULT_COUNT];
    std::copy(results, results + resultCount, sorted);
    // Works on a copy, since reordering results would break the ring. For four results it picks
    // index 2, the third smallest.
    std::nth_element(sorted, sorted + resultCount / 2, sorted + resultCount);
    return sorted[resultCount / 2];
}

void GLTimer::release() {
    // Made queries mean the entry points were there, whatever the flag says now.
    if (queries[0] != 0) glDeleteQueries(QUERY_COUNT, queries);
    // Zeroed names make the next begin generate new queries.
    std::fill(queries, queries + QUERY_COUNT, 0u);
    std::fill(pending, pending + QUERY_COUNT, false);
    next = resultCount = resultNext = 0;
    running = false;
}
