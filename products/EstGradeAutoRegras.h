#pragma once
// Automatic grid creation on the product register, without widgets: every listed
// product's size/colour cells rebuilt from the chosen values of the two grid
// dimensions (or from every value of both), each cell with its factory code.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The factory code of a cell: the product code cleaned and right-aligned in 6
// characters filled with "0" (a longer code keeps its last 6), then the two
// dimension keys right-aligned in 3 filled with "0": 123, 5, 12 -> 000123005012.
QString CodigoCelulaGrade(const QString& CodigoProduto, const QString& Chave1, const QString& Chave2);

// A listed product.
struct ProdutoGradeAuto {
  QString Recno, Codigo, Empresa;
};

// Rebuilds the cells of the products in one posting: their old cells deleted
// (a cell with movements stays, and its combination is not made again), then
// one cell for each value of Valores1 and, within it, each of Valores2 (empty
// lists: every row of gradedesc1 and gradedesc2), with its factory code, left
// empty when the till already finds a product of the same company (the
// product's company as stored when the run writes) by it (another cell, a
// product's code or barcode, a related unit, a reference). A product deleted
// meanwhile gets no cell; the factory codes are made of the product's code as
// stored when the run writes (another workstation may have changed it since the
// list was read). Progresso (may be empty) is called after each product. Answers the number of
// cells written.
int CriarGradeAuto(const QList<ProdutoGradeAuto>& Produtos, const QStringList& Valores1, const QStringList& Valores2,
                   const std::function<void(int)>& Progresso = {});

// The values of a dimension table (1 or 2), distinct, for the combos.
QStringList ValoresGrade(int Dimensao);

// The texts of the panel.
QString PerguntaGradeEscolhida(const QString& Usuario);
QString PerguntaGradeTodas(const QString& Usuario);
QString SemValoresGradeTexto(const QString& Usuario);
QString GradeCriadaTexto(const QString& Usuario);
