/*
 * Computes speed statistics for a typed period and shows them as charts and grids.
 * SigaGraficoClick reads the two boxes, keeps the whole result in e_, stores the ranking and
 * redraws everything from e_; the activity grid is rebuilt from e_ by mostraAtendimentos whenever
 * the current cell of the person grid changes. Row numbers link grid and data, so the person grid
 * has to keep the order of e_.PorResponsavel. A double click on an activity goes through
 * abreAtividade to a callback that DefineAberturaAtividadeVelocidade must have installed
 * beforehand and that all these windows share.
 */
#include "organizer/gui/KvVelo.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>

#include "app/core/FrmVariaveis.h"
#include "common/KvOcioso.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/KvCalendario.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/gui/KvOciosoTela.h"

namespace {

// The function-local static is built on first use, so installing the callback does not depend on
// the start-up order of other globals. It is empty until then, which abreAtividade tests.
AberturaAtividadeVelocidade& aberturaAtividadeVelocidade() {
  static AberturaAtividadeVelocidade a;
  return a;
}

// A moment "dd/mm/yyyy hh:nn:ss" as its box shows it (TextoDoCampo): the day's
// first place left blank is that day, a blank inside a number no moment.
QDateTime lePeriodoVelo(const QString& Texto) { return DataHoraDigitada(Texto); }

QList<TKvGrafico::Valor> valoresVelo(const QList<ContagemVelocidade>& L) {
  QList<TKvGrafico::Valor> r;
  for (const auto& c : L) r.append({c.Chave, double(c.Qtde)});
  return r;
}

// clear() drops the items and headers but keeps the dimensions, hence both counts are set again on
// each fill. The table takes ownership of the items given to setItem.
void preencheGradeVelo(QTableWidget* T, const QStringList& Titulos, const QList<QStringList>& Linhas) {
  T->clear();
  T->setColumnCount(int(Titulos.size()));
  T->setHorizontalHeaderLabels(Titulos);
  T->setRowCount(int(Linhas.size()));
  for (int l = 0; l < Linhas.size(); ++l)
    for (int c = 0; c < Linhas[l].size(); ++c) {
      auto* i = new QTableWidgetItem(Linhas[l][c]);
      i->setForeground(Qt::black);
      // Rows 1, 3, 5 and so on, counted from 0, get the yellow stripe. DbgVelocidade is left out
      // because SigaGraficoClick paints its rows itself.
      if (l % 2 == 1 && T->objectName() != QLatin1String("DbgVelocidade")) i->setBackground(QColor(0xFF, 0xFF, 0x9D));
      T->setItem(l, c, i);
    }
  T->horizontalHeader()->setStretchLastSection(true);
  T->resizeColumnsToContents();
}

// An invalid moment formats to an empty text, so its cell stays blank.
QString dataHoraVelo(const QDateTime& d) { return d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }

}  // namespace

void DefineAberturaAtividadeVelocidade(AberturaAtividadeVelocidade Abertura) {
  aberturaAtividadeVelocidade() = std::move(Abertura);
}

TKvVelocidade::TKvVelocidade(QWidget* owner) : TForm(owner) {
  setupUi(this);
  OnClose = [](QObject*, TCloseAction& Acao) { Acao = caFree; };
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  SigaGrafico->setIcon(QIcon(CaminhoPrograma(QStringLiteral("\\bmp\\siga.bmp"))));
  Saida->setIcon(QIcon(CaminhoPrograma(QStringLiteral("\\bmp\\saida.bmp"))));
  for (auto* g : {GraficoNaoVisto, GraficoNaoCiente, GraficoCalimo, GraficoAtividade, GraficoTempoMedio, ChResponsavel})
    g->SetTipo(TKvGrafico::Tipo::Pizza);
  // kv::protegido returns a callable, so the trailing () is what actually runs the handler.
  connect(SigaGrafico, &QPushButton::clicked, this, [this](bool) { kv::protegido([this] { SigaGraficoClick(); })(); });
  connect(Saida, &QPushButton::clicked, this, [this](bool) { Close(); });
  connect(Image2, &QToolButton::clicked, this, [this](bool) { MostraCalendario(GraficoInicio, nullptr, 0, 0); });
  connect(Image1, &QToolButton::clicked, this, [this](bool) { MostraCalendario(GraficoFim, nullptr, 0, 0); });
  // The signal also comes with row -1 when no cell is current; mostraAtendimentos then leaves just
  // the headers.
  connect(DbgFuncionario, &QTableWidget::currentCellChanged, this,
          [this](int l, int, int, int) { mostraAtendimentos(l); });
  connect(DbgAtendimento, &QTableWidget::cellDoubleClicked, this, [this](int l, int) { abreAtividade(l); });
  for (QTableWidget* t : {DbgMedia, DbgFuncionario, DbgAtendimento, DbgVelocidade}) t->installEventFilter(this);
  // A mouse move over the window's panels, charts and grids restarts the idle count.
  kv::ReiniciaOciosoNaTela(this);
}

void TKvVelocidade::showEvent(QShowEvent* e) {
  TForm::showEvent(e);
  // A window can receive several show events. The flag keeps a later one from overwriting the
  // period the user typed.
  if (mostrado_) return;
  mostrado_ = true;
  Paginas->setCurrentIndex(0);
  // The start is cut from the same date text: mid(3, 7) of "17/03/2026" is "03/2026", which gives
  // "01/03/2026 00:00:00".
  const MomentoServidor m = AgoraServidor(kvrede::rede());
  // The month from its first midnight: an activity created at 00:00:00 of the 1st counts.
  GraficoInicio->setText(QStringLiteral("01/") + m.DataTexto.mid(3, 7) + QStringLiteral(" 00:00:00"));
  GraficoFim->setText(m.DataHoraTexto);
  GraficoInicio->setFocus();
}

bool TKvVelocidade::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    ReiniciaTempoFilme();
    if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
      Close();
      return true;
    }
  }
  return TForm::eventFilter(o, e);
}

void TKvVelocidade::SigaGraficoClick() {
  const QDateTime inicio = lePeriodoVelo(TextoDoCampo(GraficoInicio));
  const QDateTime fim = lePeriodoVelo(TextoDoCampo(GraficoFim));
  // Equal moments are accepted, a reversed period is not. The focus goes to the start when that is
  // unreadable, otherwise to the end, which also covers the reversed case.
  if (!inicio.isValid() || !fim.isValid() || fim < inicio) {
    MostraMensagem(ApelidoLogado + QStringLiteral(", período inválido, verifique as datas !!!"), QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clBlack, 0, 0);
    (inicio.isValid() ? GraficoFim : GraficoInicio)->setFocus();
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  PnEvolucao->show();
  // A range of 0 to 0 makes the bar a busy indicator, as no percentage is known here.
  Evolucao->setRange(0, 0);
  // Override cursors stack up in Qt, so each way out has to take back the one set above. The catch
  // does that, hides the progress panel and passes the exception on.
  try {
    e_ = CalculaVelocidade(kvrede::rede(), inicio, fim, lePeriodoVelo(AgoraServidor(kvrede::rede()).DataHoraTexto),
                           [](const QString& Etapa) { MostraAlerta(Etapa); });
    GravaRankingVelocidade(EscolheConexao(&KvDb->Tmp, kvrede::rede()), e_.Ranking);
  } catch (...) {
    MostraAlerta(QString());
    PnEvolucao->hide();
    QApplication::restoreOverrideCursor();
    throw;
  }
  MostraAlerta(QString());
  PnEvolucao->hide();
  QApplication::restoreOverrideCursor();

  const auto soma = [](const char* t, const QList<ContagemVelocidade>& l) -> QString {
    return QString::fromUtf8(t) + QString::number(SomaVelocidade(l));
  };
  GraficoNaoCiente->SetTitulo(soma("Não Ciente = ", e_.NaoCiente));
  GraficoNaoCiente->SetValores(valoresVelo(e_.NaoCiente));
  GraficoNaoVisto->SetTitulo(soma("Não Visto = ", e_.NaoVisto));
  GraficoNaoVisto->SetValores(valoresVelo(e_.NaoVisto));
  GraficoPendente->SetTitulo(soma("Pendente = ", e_.Pendente));
  GraficoPendente->SetValores(valoresVelo(e_.Pendente));
  const auto datado = [&](TKvGrafico* g, const char* t, const QList<ContagemVelocidade>& l) {
    g->SetTitulo(TituloPeriodoVelocidade(QString::fromUtf8(t), inicio, fim, SomaVelocidade(l)));
    g->SetValores(valoresVelo(l));
  };
  datado(GraficoConclusao, "Concluído de ", e_.Concluido);
  datado(GraficoCriacao, "Criação de ", e_.Criacao);
  datado(GraficoAtividade, "Atividades de ", e_.Atividades);
  datado(GraficoCalimo, "Calimo de ", e_.Calimo);

  const QString media = SegundosEmTexto(e_.MediaGeral);
  GraficoTempoMedio->SetTitulo(QStringLiteral("Tempo Médio de ") + inicio.toString(QStringLiteral("dd/MM/yyyy")) +
                               QStringLiteral(" até ") + fim.toString(QStringLiteral("dd/MM/yyyy")) +
                               QStringLiteral(" Média Geral = ") + media);
  PnMedia->setText(QStringLiteral("Média da Empresa = ") + media);
  QList<TKvGrafico::Valor> empresas, pessoas;
  QList<QStringList> linhasEmpresa, linhasPessoa;
  // Chart and grid are filled in one pass and so share their order. The slices are sized by the
  // count Qtde; the duration appears as text in the grid.
  for (const auto& m : e_.PorEmpresa) {
    empresas.append({m.Chave, double(m.Qtde)});
    linhasEmpresa << QStringList{m.Chave, QString::number(m.Aberto), QString::number(m.Qtde), m.Tempo};
  }
  for (const auto& m : e_.PorResponsavel) {
    pessoas.append({m.Chave, double(m.Qtde)});
    linhasPessoa << QStringList{m.Chave, QString::number(m.Aberto), QString::number(m.Qtde), m.Tempo};
  }
  GraficoTempoMedio->SetValores(empresas);
  ChResponsavel->SetValores(pessoas);
  preencheGradeVelo(DbgMedia, {QStringLiteral("Empresa"), QStringLiteral("Aberto"), QStringLiteral("Qtde"),
                               QStringLiteral("Duração")},
                    linhasEmpresa);
  preencheGradeVelo(DbgFuncionario, {QStringLiteral("Responsável"), QStringLiteral("Aberto"),
                                     QStringLiteral("Quantidade"), QStringLiteral("Duração")},
                    linhasPessoa);
  // The list is filled by an explicit call, so it matches the new statistics even if the grid's
  // current cell did not change. Without people, -1 empties it.
  mostraAtendimentos(DbgFuncionario->rowCount() > 0 ? 0 : -1);

  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  QList<QStringList> ranking;
  QList<TKvGrafico::Valor> medias;
  for (const auto& p : e_.Ranking) {
    ranking << QStringList{QString::number(p.Posicao), p.Apelido, QString::number(p.Criacao),
                           QString::number(p.NaoCiente), QString::number(p.Pendente), QString::number(p.Concluido),
                           QString::number(p.Pontuacao), br.toString(p.MediaGeral, 'f', 2)};
    medias.append({p.Apelido, p.MediaGeral});
  }
  preencheGradeVelo(DbgVelocidade, {QStringLiteral("Posição"), QStringLiteral("Responsável"), QStringLiteral("Criação"),
                                    QStringLiteral("Não Ciente"), QStringLiteral("Pendente"), QStringLiteral("Concluído"),
                                    QStringLiteral("Pontuação"), QStringLiteral("Média Concluído")},
                    ranking);
  // Each ranking row above has eight cells for the eight titles, so item() finds a cell at every
  // position. Column 1 holds the nickname compared with the logged user.
  for (int l = 0; l < DbgVelocidade->rowCount(); ++l) {
    const bool eu = DbgVelocidade->item(l, 1)->text().compare(ApelidoLogado, Qt::CaseInsensitive) == 0;
    for (int c = 0; c < DbgVelocidade->columnCount(); ++c)
      DbgVelocidade->item(l, c)->setBackground(eu ? QColor(0xFF, 0x80, 0x00) : QColor(Qt::white));
  }
  GraficoMedia->SetTitulo(TituloRankingVelocidade(inicio, fim, e_.Ranking));
  GraficoMedia->SetValores(medias);
}

void TKvVelocidade::mostraAtendimentos(int Linha) {
  QList<QStringList> linhas;
  if (Linha >= 0 && Linha < e_.PorResponsavel.size()) {
    const QString pessoa = e_.PorResponsavel[Linha].Chave;
    for (const auto& a : e_.Atendimentos)
      if (a.Responsavel == pessoa)
        linhas << QStringList{a.Numero, a.Cliente, a.Aberto ? QStringLiteral("1") : QString(), SegundosEmTexto(a.Duracao),
                              a.Responsavel, dataHoraVelo(a.Inicio), dataHoraVelo(a.Retorno)};
  }
  preencheGradeVelo(DbgAtendimento, {QStringLiteral("Número"), QStringLiteral("Cliente"), QStringLiteral("Aberto"),
                                     QStringLiteral("Tempo"), QStringLiteral("Responsável"), QStringLiteral("Abertura"),
                                     QStringLiteral("Fechamento")},
                    linhas);
}

void TKvVelocidade::abreAtividade(int Linha) {
  if (!aberturaAtividadeVelocidade() || !DbgAtendimento->item(Linha, 0)) return;
  const QString numero = DbgAtendimento->item(Linha, 0)->text();
  // The grid shows no archived flag, so it is looked up in e_ by the activity's number and stays
  // false when nothing matches.
  bool arquivada = false;
  for (const auto& a : e_.Atendimentos)
    if (a.Numero == numero) arquivada = a.Arquivada;
  kv::protegido([&] { aberturaAtividadeVelocidade()(numero, arquivada); })();
}

// The window has no owner; the caFree set in its constructor releases it on closing.
void AbreVelocidadeAtividades() {
  auto* f = new TKvVelocidade;
  f->showMaximized();
}
