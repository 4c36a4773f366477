#pragma once
// The template notes of the movement screen's chooser: which template an entry
// runs and the statements of the pool's slots it reads (the document's header,
// items, counterpart, entries, company, seller and logo), every value bound by
// name. The product listing of the listed documents, the user print forms and
// the firm's contract family are given the same way. No widgets and no pool:
// the report side opens the slots and runs the template.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "db/UntFuncoesSql_Lancamento.h"
#include "stock/EstMovTipos.h"

class TZConnection;

namespace fastmov {

// Which connection a slot's statement runs on.
enum class BancoSlot { Rede, Tmp, Local };

// A slot of the pool: its statement and, when the first gives no row (or, for
// a logo, an empty logomarca), the statement that replaces it.
struct SlotFast {
  int Slot = 0;
  QString Sql;
  ParametrosSql Parametros;
  BancoSlot Banco = BancoSlot::Rede;
  QString Alternativa;  // run instead when the first is empty
  bool PorLogo = false; // "empty" means an empty logomarca
};

// The focused document and the screen's state the notes read.
struct DocumentoFast {
  QString TextoTipo;   // the type combo's text
  QString TabelaMovimento = QStringLiteral("venda"), TabelaDetalhe = QStringLiteral("vendadet");
  QString Empresa, Numero, Cliente, Vendedor;
  QString CampoOrdemItens;  // the column the items are listed by
  QString SqlItens;         // the screen's current item statement
  QString SqlFinanceiro;    // the screen's current entries statement
};

// A template note: its template, its slots and its three headings.
struct NotaFast {
  QString Modelo;
  QList<SlotFast> Slots;
  QStringList Titulos;  // up to three
  bool Minimiza = true; // the screen is minimised while it runs
};

enum class EntradaFast { NotaProdutoServico, NotaSimples, NotaCaixas, OrcamentoFr3, NotaFoto };
// The note of an entry, or none for a text that is none of them.
std::optional<EntradaFast> EntradaFastDoTexto(const QString& Texto);
NotaFast MontaNotaFast(EntradaFast Entrada, const DocumentoFast& D, const QStringList& Titulos);

// Whether the type's counterpart is a supplier.
bool ContraparteFornecedor(const QString& TextoTipo);

// The user print form of that title (the template of the first impressaotipo
// row, none when there is none).
std::optional<QString> FormularioUsuario(TZConnection* Rede, const QString& Titulo);
NotaFast MontaFormularioUsuario(const QString& Modelo, const DocumentoFast& D, const QStringList& Titulos);

// The firm's contract family: the entries of the prefix (none without one),
// and the template an entry with the prefix runs (its own name for the four,
// the family's for any other). Empty when the entry is not of the family.
QStringList EntradasContrato(const QString& Prefixo);
QString ModeloContratoFirma(const QString& Prefixo, const QString& Entrada);
// Its slots; TabelaMaquina the workstation's configuration table.
NotaFast MontaContratoFirma(const QString& Modelo, const DocumentoFast& D, const QString& TabelaMaquina,
                            const QString& ValorContrato, const QString& ValorImplantacao);

// ---- Product listing of the listed documents

struct LinhaListagem {
  QString Empresa, Numero, Cliente, Observacao;
  QDateTime Data;
};
// A work table in the temporary database with the items (osdet) of every
// listed document, named after the user IdVendedor; its name. Rows written in
// Linhas.
QString GravaListagemProdutos(TZConnection* Rede, TZConnection* Tmp, const QString& IdVendedor,
                              const QList<LinhaListagem>& Documentos, int* Linhas = nullptr);
// Its slots: the rows by date, and the company of the first listed row.
NotaFast MontaListagemProdutos(const QString& Tabela, const QString& EmpresaPrimeira, const QStringList& Titulos);
// The message when nothing was listed.
QString MensagemSemDados(const QString& Apelido);

}  // namespace fastmov
