#pragma once

// Times a stretch of GL work on the GL timeline (GL_ARB_timer_query): begin
// and end bracket it once a frame. Results are read only once GL has them,
// a frame or more later, so the frame loop never waits; while every query is
// still in flight a frame goes unmeasured. Query objects are made on the
// first begin and belong to the context current then: release them before
// it goes.
class GLTimer {
public:
    static const int QUERY_COUNT = 4;
    static const int RESULT_COUNT = 15;

    GLTimer();
    GLTimer(const GLTimer &) = delete;
    GLTimer &operator=(const GLTimer &) = delete;

    // Whether the context can time anything; without it begin and end do nothing.
    static bool supported();

    void begin();
    void end();
    // The median of the last results in milliseconds; negative until the first.
    float milliseconds() const;
    // Deletes the query objects and forgets the results.
    void release();

private:
    // Takes the results GL has finished, without waiting for the others.
    void collect();

    unsigned queries[QUERY_COUNT];
    bool pending[QUERY_COUNT];
    int next;          // the query the next begin uses
    bool running;      // begin started a query that end has to close
    float results[RESULT_COUNT];
    int resultCount;   // how many slots of results hold a value
    int resultNext;    // the slot the next result goes into
};
