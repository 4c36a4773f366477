#pragma once
// Where a barcode lives in the product register: a product's code or supplier
// code, a grid cell, a related unit, an alternative reference. The till finds a
// product by any of them, so a barcode written in one place must be free in the
// others; each writer refuses with its own text, from what this finds.
#include <functional>

#include <QList>
#include <QString>

class TZConnection;
class TZQuery;

enum class LugarBarras { Codigo, Fornecedor, Grade, Unidade, Referencia };

// The row being written, left out of the search: a product (Fornecedor, its
// estoque recno, which leaves out its own code too), a grid cell, a related
// unit or a reference (the row's recno; 0 for a new row).
struct DonoBarras {
  LugarBarras Lugar;
  qint64 Recno = 0;
};

// The product holding the barcode elsewhere, and where.
struct BarrasEmUso {
  LugarBarras Lugar = LugarBarras::Codigo;
  qint64 Produto = 0;  // its estoque recno; 0 when the barcode is free
  QString Empresa, Codigo;
  explicit operator bool() const { return Produto != 0; }
};

// The first place of Ordem holding Barras for another row than Dono. The places
// are read among the products of Empresa, except where the writer's own rule
// reaches every company: a product's barcode against every grid, a reference
// against every product, and every barcode against every reference (a reference
// may equal no barcode at all). Trava reads the rows under lock (for the check
// made again inside the write's posting), so a barcode another workstation is
// writing makes this one wait for its commit and then find it.
BarrasEmUso ProcuraBarras(TZConnection* Rede, const QString& Barras, const QString& Empresa, const DonoBarras& Dono,
                          const QList<LugarBarras>& Ordem, bool Trava);

// The barcodes among Barras (as each place stores them) that the places of Ordem
// hold, for new rows of the kind Dono: read among the products of Empresa as
// ProcuraBarras reads them, under lock, in one posting with the rows about to
// take them. For writers of many rows at once.
QStringList BarrasOcupadas(TZConnection* Rede, const QStringList& Barras, const QString& Empresa, LugarBarras Dono,
                           const QList<LugarBarras>& Ordem);

// Stores the row Dados holds in insert or edit into Tabela, on the dataset's
// connection, once Recusa (the refusal of its barcode, empty when free) passes
// twice: before the posting with plain reads, and inside the posting that writes
// the row with the rows read under lock (Recusa(true)). An insert writes every
// stored column, an edit only the columns its user changed (RegistraAlteracao).
// A conflict with another workstation's posting runs the posting again whole.
// Gives the refusal (nothing written, Dados keeps the row as typed) or the stored
// row's recno; raises EDatabaseError when the write itself failed.
struct GravacaoConferida {
  QString Recusa, Recno;
};
// Apelido: the user who saves (his log row and conflict notice).
GravacaoConferida GravaLinhaConferida(const QString& Apelido, TZQuery* Dados, const QString& Tabela,
                                      const std::function<QString(bool Trava)>& Recusa);
// Dados read again on its statement, leaving its insert or edit without writing,
// and placed on the row Recno; its events are kept (calculated fields worked out
// for the rows read).
void ReabreNaLinha(TZQuery* Dados, const QString& Recno);

// Another product of Empresa (not the row Recno; 0 for a new one) whose code is
// the same number as Codigo (with leading zeros: "012" for "12"), or a kit of
// Empresa with that code (Trava: read under lock, for the posting that stores a
// product under Codigo): the refusal's text, after the user's name, empty when
// none. The till finds a product by its typed code as a number, and a kit code
// typed there launches the kit instead of the product.
QString CodigoDeOutroProduto(TZConnection* Rede, const QString& Empresa, const QString& Codigo, qint64 Recno,
                             bool Trava = true);
