#pragma once
// Satisfaction surveys: the generation of one survey over the sales, orders and
// service orders of a period (every question of a model once per document,
// under one survey number, in one transaction), the answer's checks and its
// writing, and the lists' statements. Every value is bound.
#include <QDate>
#include <QString>

class TZConnection;

namespace pesquisa {

struct PedidoPesquisa {
  QString Modelo, Empresa;
  bool Venda = false, Pedido = false, Os = false;
  QDate Inicio, Fim, Hoje;
  qint64 IdCriador = 0;
  QString Maquina;  // the workstation whose number ends the survey's
};
struct ResultadoPesquisa {
  QString Numero;    // the survey number drawn (also when nothing was created)
  int Linhas = 0;    // question rows written
  QString Mensagem;  // after the login name
  QString Foco;      // the field at fault, or the survey-number grid
};
// The refusals (empty model, period, model without questions) stop before the
// number is drawn; the rows of one generation are written in one transaction.
ResultadoPesquisa GeraPesquisa(TZConnection* Rede, const PedidoPesquisa& P);

// The refusal of an answer after the login name ("" when accepted).
QString ConfereResposta(const QString& Tipo, const QString& Resposta);
// A question row as the screen read it: its answer, conclusion date, remark and
// answering user.
struct PerguntaLida {
  qint64 Recno = 0;
  QString Resposta;
  QDate Conclusao;  // invalid while unanswered
  QString Observacao;
  qint64 IdExecutor = 0;  // 0 while unanswered
};
// Writes the answer, remark, date and answering user of one question row, while
// the row, read under lock in the posting, still holds the answer, date, remark
// and answering user the screen read: one another workstation answered,
// corrected (or deleted) meanwhile is
// refused, nothing written. Returns the refusal after the login name ("" when
// written).
QString ConcluiPergunta(TZConnection* Rede, const PerguntaLida& Lida, const QString& Resposta,
                        const QString& Observacao, qint64 IdExecutor, const QDate& Hoje);

// Stores the answer typed into a question and left by moving to another
// question, as typed, without conclusion date or answering user, under the same
// check as the conclusion: a row another workstation answered, corrected or
// deleted since the screen read it is refused, nothing written. Returns the
// refusal after the login name ("" when written).
QString GuardaRespostaDigitada(TZConnection* Rede, const PerguntaLida& Lida, const QString& Resposta);

// Stores the remark typed on a document and left by moving to another
// document, as typed, in the document's row, while that row, read under lock,
// still holds the remark the screen showed (Lida) or already the typed one: a
// remark another workstation changed (or a row it deleted) meanwhile is
// refused, nothing written. Returns the refusal after the login name ("" when
// written).
QString GuardaObservacaoDigitada(TZConnection* Rede, qint64 Recno, const QString& Lida, const QString& Observacao);

// The lists: the survey numbers; the documents of one number (bound :numero),
// one row per document; the questions of one document of one number (bound
// :numero, :venda, :documento), so a sale and a service order of one recno, or
// two generations of one document, stay apart.
QString SqlGruposPesquisa();
QString SqlDocumentosPesquisa();
QString SqlPerguntasPesquisa();

}  // namespace pesquisa
