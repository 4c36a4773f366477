/*
 * Moves a period's records between the active and the history tables, as the controls of one
 * window choose. The caption set on opening fixes the direction; Selecao turns it, the page on
 * top, the dates, the company and the ticks into one plain value. SigaHistoricoClick takes that
 * value once and uses it for the check, the question, the run and the texts. After a successful
 * stock run the balances are counted again, and then the success is logged and told.
 */
#include "maintenance/gui/Morto.h"

#include <QApplication>
#include <QElapsedTimer>

#include "app/core/FrmVariaveis.h"
#include "common/KvOcioso.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/CriadorTabelas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/gui/KvControles.h"
#include "stock/EstContagem.h"

using namespace kv::arquivomorto;

namespace {

// Items are found by their visible text, so the names asked for in Selecao must match the list's
// items letter for letter. A text that is not in the list counts as unticked, without any notice.
bool marcadoMorto(const QListWidget* l, const QString& Texto) {
  for (int i = 0; i < l->count(); ++i)
    if (l->item(i)->text() == Texto) return l->item(i)->checkState() == Qt::Checked;
  return false;
}

// The items first: a sorted list places an item again when its state changes.
QList<QListWidgetItem*> itensMorto(const QListWidget* l) {
  QList<QListWidgetItem*> r;
  for (int i = 0; i < l->count(); ++i) r << l->item(i);
  return r;
}

void marcaTodosMorto(QListWidget* l, bool Marcado) {
  for (QListWidgetItem* i : itensMorto(l)) i->setCheckState(Marcado ? Qt::Checked : Qt::Unchecked);
}

}  // namespace

TArquivamento::TArquivamento(QWidget* owner) : TForm(owner, QStringLiteral("Arquivamento")) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  HistoricoInicio->SetEditMask(QStringLiteral("!99/99/9999;1;_"));
  HistoricoFim->SetEditMask(QStringLiteral("!99/99/9999;1;_"));
  // A list item shows its box only once it has a check state, so each one is given a state here.
  // All start unticked: nothing is moved unless the user picks it.
  for (QListWidget* l : {CkContas, CkMovimento, CkCaixa, CkProducao, CkDental})
    for (QListWidgetItem* i : itensMorto(l)) {
      i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
      i->setCheckState(Qt::Unchecked);
    }
  PageArquivar->setCurrentWidget(Financeiro);
  kv::Eventos(CkFinanceiroTodos)->OnClick = [this](QObject*) { marcaTodosMorto(CkContas, CkFinanceiroTodos->isChecked()); };
  kv::Eventos(CkEstoqueTodos)->OnClick = [this](QObject*) { marcaTodosMorto(CkMovimento, CkEstoqueTodos->isChecked()); };
  BtSiga->OnClick = [this](QObject* s) { SigaHistoricoClick(s); };
  BtSaida->OnClick = [this](QObject*) { Close(); };
  CalendarioNaLegenda(LbInicio, HistoricoInicio, true);
  CalendarioNaLegenda(LbFim, HistoricoFim, true);
  OnClose = [](QObject*, TCloseAction& Acao) { Acao = caFree; };
  // Qt gives mouse moves to the widget under the pointer, so each child gets its own handler. This
  // runs after setupUi because only children that exist by now are found.
  for (QWidget* w : findChildren<QWidget*>())
    kv::Eventos(w)->OnMouseMove = [](QObject*, TShiftState, int, int) { ReiniciaTempoFilme(); };
  AjustaResolucao(this);
}

// The caption is data as well as text: Selecao compares it with "Trazer do Histórico", and any
// other wording means archiving. A change to that wording has to be made in AbreArquivoMorto and
// in Selecao together.
void TArquivamento::MostraArquivarAtivar(const QString& Legenda) {
  SetCaption(Legenda);
  PreencheComboSql(CbEmpresaHst, EscolheConexao(&KvDb->Tmp, &KvDb->Rede), NomeTabelaMaquina(QStringLiteral("tempempresav")),
                   QStringLiteral("Descricao"), QString(), QString(), true, true);
  ShowModal();
}

SelecaoArquivo TArquivamento::Selecao() const {
  SelecaoArquivo s;
  s.Restaurar = Caption() == u"Trazer do Histórico";
  const QWidget* p = PageArquivar->currentWidget();
  // The finance page is the fallback: a page not named here would be run as finance, so a new page
  // needs its own branch.
  s.Grupo = p == Estoque ? GrupoArquivo::Estoque
            : p == Caixa ? GrupoArquivo::Caixa
            : p == Producao ? GrupoArquivo::Producao
            : p == Dental ? GrupoArquivo::Dental
                          : GrupoArquivo::Financeiro;
  // Read as the check before the run reads them: a two-digit year is 20yy.
  s.Inicio = DataDoCampo(HistoricoInicio);
  s.Fim = DataDoCampo(HistoricoFim);
  s.Empresa = CbEmpresaHst->currentText().trimmed();
  s.Pagas = marcadoMorto(CkContas, QStringLiteral("Contas Pagas"));
  s.Recebidas = marcadoMorto(CkContas, QStringLiteral("Contas Recebidas"));
  s.Comissoes = marcadoMorto(CkContas, QStringLiteral("Comissões Pagas"));
  s.ApenasConciliado = marcadoMorto(CkContas, QStringLiteral("Apenas Conciliado"));
  // Read from the select-all box itself, not from the items: ticking each kind by hand fills Tipos
  // but leaves this false.
  s.TodosTipos = CkEstoqueTodos->isChecked();
  // The codes come from the table of kinds, matched by name to the list, so the run gets codes and
  // never the visible texts.
  for (const TipoMovimento& t : TiposMovimento())
    if (marcadoMorto(CkMovimento, QString::fromUtf8(t.Nome))) s.Tipos << QLatin1String(t.Codigo);
  s.MovimentoCaixa = marcadoMorto(CkCaixa, QStringLiteral("Movimento de Caixa"));
  s.Agenda = marcadoMorto(CkDental, QStringLiteral("Agenda Concluída"));
  s.Tratamentos = marcadoMorto(CkDental, QStringLiteral("Tratamentos"));
  s.Odontograma = marcadoMorto(CkDental, QStringLiteral("Odontograma"));
  s.Laudo = marcadoMorto(CkDental, QStringLiteral("Laudo"));
  return s;
}

void TArquivamento::SigaHistoricoClick(QObject*) {
  // Each date as the run reads it (a two-digit year is 20yy); what is no date
  // is refused on its field and stops the run.
  for (const auto& [campo, rotulo] : {std::pair<TMaskEdit*, QString>{HistoricoInicio, QStringLiteral("a data Início")},
                                      std::pair<TMaskEdit*, QString>{HistoricoFim, QStringLiteral("a data Fim")}})
    if (!DataDoCampo(campo).isValid())
      MostraMensagem(TextoDataIncorreta(SessaoDoPrograma().Apelido(), rotulo), QStringLiteral("Atenção"),
                     QStringLiteral("OK"), 0, clRed, 0, 0, campo);
  // Taken once, so the condition checked, the question answered and the rows moved all rest on the
  // same choice, even if a control changes later.
  const SelecaoArquivo s = Selecao();
  const CondicaoArquivo c = CondicaoDoGrupo(s);
  // Up to here no data has been touched; the window stays open so that the choice can be
  // corrected.
  if (!c.Erro.isEmpty()) {
    MostraMensagem(c.Erro, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  const QString pergunta =
      s.Restaurar ? QStringLiteral("no Ativamento, todos os dados na faixa definida por você serão transferidos do "
                                   "Histórico para o Ativo. Posso Continuar ?")
                  : QStringLiteral("no Arquivamento, todos os dados na faixa definida por você serão transferidos do "
                                   "Ativo para o Histórico. Posso Continuar ?");
  // Only the answer "SIM" goes on; any other result leaves the data as it is.
  if (MostraMensagem(ApelidoLogado + QStringLiteral(", Você está realizando uma operação que requer toda a sua "
                                                    "atenção, pois ") +
                         pergunta,
                     QStringLiteral("Atenção"), QStringLiteral("ERRO1"), 0, clRed, 0, 0) != u"SIM")
    return;
  // Started after the question, so the time the user takes to answer is not counted.
  QElapsedTimer relogio;
  relogio.start();
  const TextosArquivo textos = TextosDoArquivo(s);
  const QString& operacao = textos.Operacao;
  // Logged before the run, so that a run that never ends still leaves a trace of what was asked
  // for.
  GravaLog(operacao, textos.Inicio + QStringLiteral(" ") + c.Texto);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The stock group's steps in the progress window, the others' in the alert.
  const bool estoque = s.Grupo == GrupoArquivo::Estoque;
  // The run holds this thread until it returns, so each step lets the pending events through;
  // without that the step's text might not be painted.
  const ResultadoArquivo r = ExecutaArquivo(*SessaoDoPrograma().Rede, s, [estoque](const QString& t) {
    if (estoque)
      MostraProgresso(QString(), QStringLiteral("andamento"), t, 1, 0);
    else
      MostraAlerta(t);
    QCoreApplication::processEvents();
  });
  // Progress, alert and cursor are put back before the result is looked at, so failure and success
  // both start from a clean screen. Override cursors stack up, so the one set above needs exactly
  // one restore.
  if (estoque) MostraProgresso(QString(), QStringLiteral("fechar"), QString(), 0, 0);
  MostraAlerta(QString());
  QApplication::restoreOverrideCursor();
  // Milliseconds become seconds with one decimal: 12345 gives "(Duração=12.3 s)". It is fixed
  // before the recount, whose time is therefore not part of it.
  const QString duracao = QStringLiteral("(Duração=%1 s)").arg(relogio.elapsed() / 1000.0, 0, 'f', 1);
  if (!r.Ok) {
    GravaLog(operacao, QStringLiteral("Falha, nada foi alterado: ") + r.Erro);
    MostraMensagem(QStringLiteral("(ExecutaSql) ") + r.Erro + QStringLiteral("\nNada foi alterado."),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    // Leaves before the recount and the success texts; the window stays open with the choice
    // intact for another try.
    return;
  }
  // The balances after the commit: the history's too. A recount that could not
  // run (another one holds the database, or it could not read the movements)
  // leaves the balances without the documents moved: the user is told to count
  // again, as waiting for the other recount does not count these moves.
  if (estoque) {
    TContagemEstoque contagem(SessaoDoPrograma());
    // A failed recount does not undo the move, which is already committed: after the warning the
    // code goes on to the closing log line and the success message.
    if (!contagem.ExecutaCurta(true, false)) {
      const QString aviso =
          ApelidoLogado + QStringLiteral(", o ") + textos.Operacao.toLower() +
          QStringLiteral(" do movimento de estoque foi gravado, mas a contagem do estoque não foi feita: os saldos "
                         "dos produtos só ficarão certos depois de uma contagem do estoque com o histórico !!!");
      GravaLog(operacao, aviso);
      MostraMensagem(aviso, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    }
  }
  GravaLog(operacao, textos.Fim + QStringLiteral(" ") + c.Texto + duracao);
  // The dental agenda tells its own success before the records'; with the
  // agenda alone the window stays open for another run.
  const bool registros = s.Tratamentos || s.Odontograma || s.Laudo;
  if (s.Grupo == GrupoArquivo::Dental && s.Agenda && registros) {
    // A copy with only the agenda left ticked gives the agenda's own success text, while s keeps
    // the full choice. The user then sees two messages, this one and the one for the whole run.
    SelecaoArquivo agenda = s;
    agenda.Tratamentos = agenda.Odontograma = agenda.Laudo = false;
    MostraMensagem(TextosDoArquivo(agenda).Sucesso, QStringLiteral("Sucesso ") + duracao, QStringLiteral("OK"), 0,
                   clBlack, 0, 0);
  }
  MostraMensagem(textos.Sucesso, QStringLiteral("Sucesso ") + duracao, QStringLiteral("OK"), 0, clBlack, 0, 0);
  // With the dental page on top, the agenda alone keeps the window open, while the agenda with
  // "Laudo" closes it. The other groups close it after each successful run.
  if (s.Grupo != GrupoArquivo::Dental || registros) Close();
}

void AbreArquivoMorto(bool Restaurar) {
  // Not deleted here: the window frees itself through caFree when it closes.
  auto* janela = new TArquivamento();
  janela->MostraArquivarAtivar(Restaurar ? QStringLiteral("Trazer do Histórico")
                                         : QStringLiteral("Enviar para Histórico"));
}
