#pragma once
// The kits of a company: the list of the kit window with each kit's price worked
// out from its components, and the launch of a kit's components as items of an
// open document (a sale "vendadet", a service order or quotation "osdet"). Each
// routine works in the program's session it is given (common/SessaoPrograma.h):
// its user, workstation and connections.
#include <QList>
#include <QString>

#include "common/core/NumeroDigitado.h"

struct SessaoPrograma;

// One kit as the window lists it.
struct KitPreco {
  QString Codigo, Descricao;
  double Valor = 0;
};

// The kits of the company in the order their rows come, each priced as the sum of
// its components: the product's price column of the component's price kind (first
// character "1" sale, "2" promotional, "3" resale, "4" promotional resale, any
// other the sale price) times the decimal quantity, or, without a price kind, the
// component's fixed value times it. A component whose product is missing adds
// nothing. Read on the session's shared database.
QList<KitPreco> PrecosKits(const SessaoPrograma& Sessao, const QString& Empresa);

// The workstation's kit table (tempkit + machine number) and its connection
// (the temporary database, the shared one in cloud mode).
QString TabelaKitTmp(const SessaoPrograma& Sessao);
// Fills the kit table with the company's kits; false (told to the session's
// user) when it has none.
bool CriarKitTmp(const SessaoPrograma& Sessao, const QString& Empresa);
// The statement that lists the kit table: with a text, the kits whose
// description begins with it (the text escaped), ordered by description.
QString SqlListaKits(const SessaoPrograma& Sessao, const QString& InicioDescricao);
// The number of kits typed, read the Brazilian way ("1.234,5", "2,5"; a "." is
// a thousands separator): an empty field, 0 or less is 1 kit; a text not
// written that way is refused with the reason.
NumeroDigitado LeNumeroDeKits(const QString& Texto);
// The number of kits of a text the kit window accepted: 1 for any other text.
double NumeroDeKits(const QString& Texto);

// The document the kit goes into.
struct DocumentoKit {
  QString Empresa, Numero, Maquina, Tipo;
};
// Launches NumeroKits of the kit into the document: every component checked
// first (a quotation with "estoquenegativoorcamentomovimento" on skips the
// check; a refusal is told and nothing is launched), then, in one posting, each
// component added to the document's item of that product or inserted as a new
// item with its commission, and the header's total raised. All components or
// none: a failure rolls the whole launch back. True when launched. The refusal
// names the session's user; the stock check and the posting still run on the
// program's shared connection.
bool LancarProdutosKit(const SessaoPrograma& Sessao, const DocumentoKit& Documento, const QString& KitCodigo,
                       double NumeroKits);
