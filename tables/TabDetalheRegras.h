#pragma once
// The rules of the lookup-table screen's detail rows, price tables and kits,
// without widgets: filling a price table with the company's products, the three
// price adjustments, copying a raw-material kit onto another product, what the
// detail buttons refuse, the organizer reference of a union record, the filter
// fields of the raw-material kit and which picture column a command works on.
//
// Every run that writes is one posting (db/UntFuncoesSql_Lancamento.h): it is
// stored whole or not at all, and its values are bound parameters.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "common/core/NumeroDigitado.h"

class TZConnection;

// ---- Price tables (estoquepreco: the row with an empty codigo carries the
// table's description and adjustment percentage, every other row prices one
// product of a company)

// The refusal of a price-table command on a table without company or code
// (the text after the nickname; empty when both are filled) and the column the
// refusal points at.
struct RecusaTabelaPreco {
  QString Mensagem;
  QString Coluna;
};
RecusaTabelaPreco ConfereTabelaPreco(const QString& Empresa, const QString& TabelaCodigo);

// Adds to the price table every product of the company that it does not price
// yet, with the product's sale and minimum prices; the products already in it
// keep their prices, and a product without a code is left out (it would read as
// the table's own row). One posting. With the table's row (its recno), the
// company is the one that row still holds, read under lock in the posting: one
// another workstation changed since the screen read it refuses the import.
void ImportaProdutosTabelaPreco(const QString& Empresa, const QString& TabelaCodigo, TZConnection* Conexao,
                                qint64 RecnoTabela = 0);

// With the table's row (its recno), each run below and the import hold that row
// locked until they commit: a table another workstation deleted, or whose code it
// changed, since the screen read it refuses the run (ERecusaLancamento), nothing
// written, and it cannot be deleted or renamed while the run goes on.

// Raises (Soma) or lowers every price of the table by Percentual percent.
void AjustaPrecoPercentual(const QString& TabelaCodigo, double Percentual, bool Soma, TZConnection* Conexao,
                           qint64 RecnoTabela = 0);
// Sets each price from its product's cost and the row's margin:
// (margin / 100 + 1) x cost, for rows with a margin above zero and a cost above
// zero.
void AjustaPrecoMargem(const QString& TabelaCodigo, TZConnection* Conexao, qint64 RecnoTabela = 0);
// Sets each price from its product's cost and the table's percentage:
// Ajuste x cost / 100 + cost. A row whose product has no cost (no stock row,
// none recorded, or 0) keeps its price.
// With the table's row (its recno), the percentage is the one that row still
// holds, read under lock in the posting: one another workstation changed since
// the screen read it refuses the run, every price kept.
void AjustaPrecoCusto(const QString& TabelaCodigo, double Ajuste, TZConnection* Conexao, qint64 RecnoTabela = 0);

// The percentage field as the adjustment box keeps it: a negative value is
// written back positive with two decimals ("-5" gives "5,00"); other text stays.
QString PercentualAjusteCorrigido(const QString& Texto);
// The percentage typed in the adjustment box, read the Brazilian way ("12,5"):
// text that is not written that way ("12.5") is refused, never reread.
NumeroDigitado PercentualAjustePreco(const QString& Texto);
// The sign field: "+" or "-", anything else becomes "+".
QString SinalAjusteCorrigido(const QString& Texto);
// The refusal (after the user's nickname) of a lowering by 100 % or more, which
// would leave every price of the table at zero or below, as no price of a
// table may be; empty when the adjustment may run.
QString RecusaAjustePercentual(double Percentual, bool Soma);

// ---- Raw-material kits (kitprima)

// Copies the raw materials of the kit of Origem onto Destino in the company,
// replacing the kit Destino had (its rows that the source lacks are gone). One
// posting.
void ClonaKitPrima(const QString& Empresa, const QString& Origem, const QString& Destino, TZConnection* Conexao);

// The fields of the raw-material kit's filter page emptied when one is typed in,
// so that a code stands alone and a description may go with a group or a
// subgroup. DoProprioCampo: the change came from typing in the code field.
QStringList CamposEsvaziadosKitPrima(const QString& Campo, bool DoProprioCampo, bool CodigoPreenchido);

// ---- Detail rows

// Why saving a detail row is refused (the text after the nickname; empty: it
// may be saved). Generico: the main grid shows the generic dataset.
QString RecusaSalvarDetalhe(bool Generico, bool PrincipalVazia);

// ---- Organizer link of the union records

struct ReferenciaOrganizer {
  QString Referencia;  // "Com=12[12]"
  QString Texto;       // the text a new activity starts with
};
// The reference of the dataset's row (Valor gives a column's value); none for a
// dataset without a link.
std::optional<ReferenciaOrganizer> ReferenciaOrganizerDe(const QString& Dados,
                                                         const std::function<QString(const QString&)>& Valor);

// ---- Pictures of rows

// The column a clear command empties: Tabela is the generic dataset's table (or
// empty), Dedicado the dedicated dataset's name (PetRaca, Kit, or empty) and
// PaginaTablet whether the tablet page is the active one. Empty: nothing.
QString ColunaImagemLimpa(const QString& Tabela, const QString& Dedicado, bool PaginaTablet);

// The size rule of a picture added to a row of Tabela: exactly 50 x 50 for a
// bitmap of the fast-food picture tables (a JPEG at most that), at most
// 400 x 400 otherwise.
struct LimiteImagem {
  int Largura = 0;
  int Altura = 0;
  bool Exato = false;
};
LimiteImagem LimiteImagemTabela(const QString& Tabela);

// Whether a picture file goes through the bitmap conversion (its name holds
// ".BMP" in any case).
bool ArquivoBmp(const QString& Arquivo);

// The pictures of a fast-food picture table (imgfastfood or imggrupofastfood):
// its non-empty imreal in imfast order. A picture is known by its place in the
// list (after the built-in group pictures for the groups).
class QImage;
QList<QImage> ImagensFastFood(TZConnection* Conexao, const QString& Tabela);
