// Corrections to a kept outline: hitting vertices and edges, inserting and deleting at the
// outline's ends, dragging, and the limits on the vertex count.
#include "centroid/OutlineEditor.h"
#include "centroid/AreaCentroid.h"
#include "centroid/OutlineGeometry.h"

#include <gtest/gtest.h>

namespace {

// A square with vertices 0 (10,10), 1 (110,10), 2 (110,110), 3 (10,110); edge 3 closes it.
class OutlineEditorTest : public testing::Test {
protected:
    void SetUp() override { editor.setOutline({{10, 10}, {110, 10}, {110, 110}, {10, 110}}); }
    OutlineEditor editor;
};

} // namespace

TEST_F(OutlineEditorTest, HitsNearestVertexOrEdgeWithinReach) {
    struct Case {
        QPointF at;
        int vertex;
        int edge;
    };
    const Case cases[] = {
        {{12, 11}, 0, 0},   // at vertex 0, nearer the top edge than the closing one
        {{60, 13}, -1, 0},  // on the top edge
        {{113, 60}, -1, 1}, // right edge
        {{60, 108}, -1, 2}, // bottom edge
        {{8, 60}, -1, 3},   // the closing edge
        {{60, 60}, -1, -1}, // inside, far from everything
        {{60, 17}, -1, -1}, // just out of reach
        {{107, 108}, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        EXPECT_EQ(editor.vertexAt(c.at, 5), c.vertex);
        EXPECT_EQ(editor.edgeAt(c.at, 5), c.edge);
    }
}

TEST_F(OutlineEditorTest, InsertsOnTheEdgeAtEitherEnd) {
    struct Case {
        const char* name;
        QPointF at;
        int index;
        QVector<QPointF> outline;
    };
    const Case cases[] = {
        {"first edge", {40, 12}, 1, {{10, 10}, {40, 10}, {110, 10}, {110, 110}, {10, 110}}},
        {"closing edge", {8, 30}, 4, {{10, 10}, {110, 10}, {110, 110}, {10, 110}, {10, 30}}},
        {"edge before the closing one",
         {50, 111},
         3,
         {{10, 10}, {110, 10}, {110, 110}, {50, 110}, {10, 110}}},
        {"on a vertex: nothing", {109, 11}, -1, {{10, 10}, {110, 10}, {110, 110}, {10, 110}}},
        {"off the outline: nothing", {60, 60}, -1, {{10, 10}, {110, 10}, {110, 110}, {10, 110}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EXPECT_EQ(editor.insertVertex(c.at, 5), c.index);
        EXPECT_EQ(editor.outline(), c.outline);
        // A vertex on an edge leaves the area as it was.
        EXPECT_DOUBLE_EQ(double(OutlineGeometry::moments(editor.outline()).area), 10000.0);
    }
}

TEST_F(OutlineEditorTest, DeletesFirstAndLastVertexButKeepsThree) {
    editor.setOutline({{10, 10}, {110, 10}, {110, 110}, {60, 130}, {10, 110}});
    EXPECT_TRUE(editor.removeVertex({11, 9}, 5)); // the first
    EXPECT_EQ(editor.outline(), (QVector<QPointF>{{110, 10}, {110, 110}, {60, 130}, {10, 110}}));
    EXPECT_TRUE(editor.removeVertex({10, 112}, 5)); // the last
    EXPECT_EQ(editor.outline(), (QVector<QPointF>{{110, 10}, {110, 110}, {60, 130}}));
    EXPECT_FALSE(editor.removeVertex({60, 130}, 5)); // a triangle stays a triangle
    EXPECT_EQ(editor.outline().size(), OutlineEditor::MinVertices);
    EXPECT_FALSE(editor.removeVertex({60, 60}, 5));
}

TEST_F(OutlineEditorTest, DragMovesOneVertexUntilReleased) {
    EXPECT_FALSE(editor.beginDrag({60, 60}, 5));
    EXPECT_FALSE(editor.dragTo({70, 70}));
    EXPECT_FALSE(editor.endDrag());

    ASSERT_TRUE(editor.beginDrag({108, 112}, 5));
    EXPECT_EQ(editor.draggedVertex(), 2);
    EXPECT_TRUE(editor.dragTo({210, 110.5}));
    EXPECT_FALSE(editor.dragTo({210, 110.5})); // no move
    // The held vertex follows even where another vertex lies within reach.
    EXPECT_TRUE(editor.dragTo({112, 12}));
    EXPECT_TRUE(editor.dragTo({210, 110.5}));
    EXPECT_TRUE(editor.endDrag());
    EXPECT_FALSE(editor.dragging());
    EXPECT_EQ(editor.outline(), (QVector<QPointF>{{10, 10}, {110, 10}, {210, 110.5}, {10, 110}}));
    EXPECT_FALSE(editor.dragTo({0, 0}));
}

TEST_F(OutlineEditorTest, FullOutlineTakesNoMoreVertices) {
    QVector<QPointF> full;
    for (int i = 0; i < AreaCentroid::MaxVertices; ++i)
        full << QPointF(i * 10, i % 2 ? 0 : 1000);
    editor.setOutline(full);
    EXPECT_EQ(editor.insertVertex({5, 500}, 5), -1);
    EXPECT_EQ(editor.outline().size(), AreaCentroid::MaxVertices);
}
