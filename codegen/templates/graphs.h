// The graph family's text (families/gen_graphs.cpp): the graph table, the graph class and
// factory, and the factories of curve sets and charts (rows, factory heads and ends are the
// model family's, templates/models.h).
#pragma once

// The head of graph_tbl.
constexpr const char kGraphTableHead[] = R"(



//==================================
const GraphTableRow graph_tbl[] = {
)";

// The table's accessor and the graph class (chart: kGraphChartDecl when a graph holds charts).
constexpr const char kGraphClass[] = R"(

//**********************************
const GraphTableRow* getGraphTbl() { return graph_tbl; }

//==================================
class Cv_GenGraph : public Cv_Graph
{
  public:
    Cv_GenGraph(int id): Cv_Graph(id) {}
    Cv_Curves* createCurves(int id) override;
@chart@};

//**********************************
Cv_Graph* createGraph(int id)
{
  return new Cv_GenGraph(id);
}

)";

constexpr const char kGraphChartFactoryHead[] = R"(//**********************************
Cv_Chart* Cv_GenGraph::createChart(Cv_Entity* owner, int id)
{
)";

constexpr const char kGraphChartDecl[] = R"(    Cv_Chart* createChart(Cv_Entity* owner, int id);
)";

// A graph's parts: its (empty) include part, its declaration's blank lines, its table's and
// bodies' line end.
constexpr const char kGraphIncludes[] = R"(
)";

constexpr const char kGraphDecl[] = R"(




)";

constexpr const char kGraphPartEnd[] = R"(
)";
