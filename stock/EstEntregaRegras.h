#pragma once
// The delivery window's rules: the delivery list's statement from the filter
// panel, the delivery's save with the assembly rows it generates, the checks of
// the assistance and factory rows, the deletion refusals, the typed dates and
// the assembly rows' manufacturer filter. Every value is bound, never quoted.
#include <QDate>
#include <QDateTime>
#include <QString>

#include "db/UntFuncoesSql_Lancamento.h"

class TZConnection;
struct SessaoCaixa;
struct RelatorioAjuste;

namespace entrega {

// The assistance radio buttons of the filter panel.
enum class FiltroAssistencia { Nenhum, PendenteAtraso, PendenteNoPrazo, ConcluidoAtraso, ConcluidoNoPrazo };

// The filter panel's values (an invalid date is an empty field).
struct FiltroEntrega {
  QString Numero{}, Empresa{}, NomeCliente{}, Motorista{}, Montador{};
  QDate PrazoInicio{}, PrazoFim{}, EntregaInicio{}, EntregaFim{}, MontagemInicio{}, MontagemFim{};
  QDate AssistenciaInicio{}, AssistenciaFim{};
  bool EntregaAtrasada = false, Observacao = false;
  FiltroAssistencia Assistencia = FiltroAssistencia::Nenhum;
};

// The delivery list's statement, its bound values and the readable description
// the listings print as their subtitle.
struct ComandoEntrega {
  QString Sql, Descricao;
  ParametrosSql Parametros;
};
// Each table is joined once under its own name (the customer's sale, the
// driver; the assembly rows only when the assembler or assistance filter asks,
// reduced to one row per delivery), so any set of filters gives one valid
// statement listing each delivery once. Hoje is the shop's day.
ComandoEntrega MontaFiltroEntrega(const FiltroEntrega& F, const QDate& Hoje);

// A delivery as the window edits it (Recno 0: a new one).
struct DadosEntrega {
  qint64 Recno = 0;
  QString Empresa, Numero, Observacao;
  QDate PrazoEntrega, DataEntrega, DataMontagem;
  int IdUsuario = 0, IdMotorista = 0;
};
struct ResultadoEntrega {
  qint64 Recno = 0;
  int MontagensGeradas = 0;
  QString Erro;    // the refusal after the user's name, or the failure; empty when written
  QString Coluna;  // the column the refusal points at
  bool Ok() const { return Erro.isEmpty(); }
};
// Writes the delivery and, when the planned assembly date is filled, one
// assembly row for every item of the document whose product of the document's
// company is marked "montar" and has none yet; all in one transaction. An
// empty deadline is refused. A stored delivery gets only the columns the user
// changed since Lida, the delivery as the window read it: a column he left
// alone keeps what another workstation stored meanwhile; one both changed
// takes his value, and he is told once the transaction ended. It works on the
// session's shared database, its log rows and notice naming the session's user.
ResultadoEntrega GravaEntrega(const SessaoCaixa& Sessao, const DadosEntrega& D, const DadosEntrega& Lida);

// The refusal of an assistance (Fabrica false) or factory row after the user's
// name; empty when it may be saved.
struct RecusaOcorrencia {
  QString Mensagem, Coluna;
  bool Recusa() const { return !Mensagem.isEmpty(); }
};
RecusaOcorrencia ConfereOcorrencia(bool Fabrica, bool TemMontagem, const QDateTime& PrazoSolucao, const QString& Tipo);

// The pick list of an assistance's type, and the item of it a typed type stands
// for (the item equal to it or the first it begins, whatever the case and the
// accents: "mal" is "Mal uso"); empty when it stands for none, and is refused.
// The row keeps the item, never the text as typed.
QStringList TiposOcorrencia();
QString TipoOcorrenciaDaLista(const QString& Texto);

// A typed date: blank first two characters empty the field; else it must be a
// date (dd/mm/yyyy, or with hh:mm[:ss] when ComHora). Valida false: refused.
struct DataDigitada {
  bool Valida = true;
  QDateTime Valor;  // invalid: empty
};
DataDigitada LeDataDigitada(const QString& Texto, bool ComHora);

// An assistance (Fabrica false) or factory row as the window edits it (Recno
// 0: a new one, stamped with the server's moment).
struct DadosOcorrencia {
  qint64 Recno = 0, IdMontagem = 0;
  int IdUsuario = 0;
  QString Tipo, Observacao;
  QDateTime PrazoSolucao, Solucionado;
  QDate Conclusao;
};
struct LinhaOcorrencia;
// Writes the row after ConfereOcorrencia passed: its recno. A stored row gets
// only the columns the user changed since Lida, the row as the window listed
// it (as GravaEntrega does).
qint64 GravaOcorrencia(const SessaoCaixa& Sessao, bool Fabrica, const DadosOcorrencia& D, const LinhaOcorrencia& Lida);

// The rows of a delivery's stages, deleted by recno after their refusal passed.
// A delivery or an assembly row is read under lock and its refusal made again
// inside the deletion's transaction: one that got a dependent row at another
// workstation meanwhile stays, and the refusal is given back (empty: deleted).
enum class Etapa { Entrega, Montagem, Assistencia, Fabrica };
QString ExcluiLinhaEntrega(TZConnection* Conexao, Etapa E, qint64 Recno);
// An item of the delivery's document chosen for assembly: its row written
// under the delivery's row lock; a delivery another workstation deleted
// meanwhile, or an item no longer on its document (removed or deleted, read
// under lock), refuses it (ERecusaLancamento, nothing written).
void IncluiMontagemEntrega(TZConnection* Conexao, qint64 IdEntrega, qint64 IdVendadet, int IdUsuario);

// The refusal of a deletion after the user's name; empty when it may go.
QString RecusaExcluirEntrega(TZConnection* Conexao, qint64 Recno);
QString RecusaExcluirMontagem(TZConnection* Conexao, qint64 Recno);

// The manufacturer filter of the assembly rows: every row with an empty
// filter; else the row whose product (of the delivery's company) has that
// supplier, ignoring case; a row without product is rejected.
bool MontagemDoFabricante(TZConnection* Conexao, qint64 IdVendadet, const QString& Empresa, const QString& Fabricante);

// The document number as the assembly form prints it: from its fourth
// character on, ten characters (VN-000123 prints 000123).
QString NumeroFormularioMontagem(const QString& Numero);

}  // namespace entrega

namespace entrega {

// A listed delivery with its calculated columns: the customer of its sale,
// the customer's phones, the driver and the user.
struct LinhaEntrega {
  qint64 Recno = 0;
  int IdMotorista = 0;
  QString Empresa, Numero, Usuario, NomeCliente, Motorista, Fones, Observacao;
  QDate PrazoEntrega, DataEntrega, DataMontagem;
  DadosEntrega Lida;  // the delivery as read, which the window's edits leave alone (GravaEntrega)
};
QList<LinhaEntrega> LeEntregas(TZConnection* Conexao, const ComandoEntrega& Comando);

// An assembly row of a delivery with its item's values (newest first), the
// manufacturer filter applied.
struct LinhaMontagem {
  qint64 Recno = 0, IdVendadet = 0;
  int IdMontador = 0;
  QString Usuario, Montador, Telefone, Codigo, Descricao, Observacao;
  double PerMontador = 0, Qtde = 0, PrecoVenda = 0, Desconto = 0, Total = 0;
  QDate DataMontagem;
};
QList<LinhaMontagem> LeMontagens(TZConnection* Conexao, qint64 IdEntrega, const QString& Empresa,
                                 const QString& Fabricante);

// An assistance (Fabrica false) or factory row of an assembly row, by deadline, newest first.
struct LinhaOcorrencia {
  qint64 Recno = 0;
  QString Usuario, Tipo, Observacao;
  QDateTime Registro, PrazoSolucao, Solucionado;
  QDate Conclusao;
};
QList<LinhaOcorrencia> LeOcorrencias(TZConnection* Conexao, bool Fabrica, qint64 IdMontagem);

// The three keys of a stage's toolbar buttons: include, delete, change.
struct DireitosEtapa {
  const char *Incluir, *Excluir, *Alterar;
};
DireitosEtapa DireitosDaEtapa(Etapa E);

// Writes the assembler, commission, date and note of an assembly row: those
// the user changed since Lida, the row as the window listed it (as GravaEntrega does).
void GravaMontagem(const SessaoCaixa& Sessao, const LinhaMontagem& M, const LinhaMontagem& Lida);

}  // namespace entrega

namespace entrega {

// The listings of the print panel over the listed deliveries (the generic
// list report): "Listagem de entrega" (ForaDoPrazo false) or "Entrega fora do
// prazo", each delivery with its customer, phones and driver. Empresa: the
// company's full name, the second title.
RelatorioAjuste ListagemEntregas(const ComandoEntrega& Comando, bool ForaDoPrazo, const QString& Empresa);
// "Assistência": the work table Tabela (on Tmp) emptied and filled with one row
// per listed delivery: its number, customer and phones, and of its first
// assembly row (manufacturer filter applied) and that row's first assistance
// row the type, deadline, solution date and product.
RelatorioAjuste ListagemAssistencia(TZConnection* Rede, TZConnection* Tmp, const QString& Tabela,
                                    const QList<LinhaEntrega>& Entregas, const QString& Fabricante,
                                    const QString& Empresa, const QString& Descricao);

// The assembly form the customer signs: the delivery's items with assembly
// rows copied to the work table Tabela (on Tmp), the customer's address and
// phones, the company, number, assembler and planned assembly date. Erro: the
// refusal after the user's name (nothing prepared); Coluna the column it points at.
struct FormularioMontagem {
  QString Erro, Coluna;
  TZConnection* Tmp = nullptr;
  QString Tabela;
  QString Fantasia, Telefone, Endereco, Bairro, Cep, Referencia;
  QString Empresa, Numero, Montador;
  QDate Data;
  int Itens = 0;
  bool Ok() const { return Erro.isEmpty(); }
};
FormularioMontagem MontaFormularioMontagem(TZConnection* Rede, TZConnection* Tmp, const QString& Tabela,
                                           const LinhaEntrega& Entrega, const QString& Montador);

}  // namespace entrega
