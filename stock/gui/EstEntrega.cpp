#include "db/UntFuncoesSql_Lancamento.h"
#include "stock/gui/EstEntrega.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>

#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/F3Sql.h"
#include "common/gui/KvCalendario.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvCor.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvCorGui.h"
#include "app/core/FrmVariaveis.h"
#include "stock/EstMovDb.h"
#include "stock/EstMovDb_Interno.h"
#include "stock/gui/EstoqueAjuste.h"
#include "stock/EstMovDb_Interno.h"
#include "stock/gui/EstMov.h"
#include "stock/gui/EstMovLaterais.h"

using entrega::Etapa;

namespace {

const QString kFormatoData = QStringLiteral("dd/MM/yyyy");
const QString kFormatoDataHora = QStringLiteral("dd/MM/yyyy hh:mm");

// The columns of each grid: caption and whether the user types into it.
struct ColunaEntrega {
  const char* Titulo;
  bool Digitavel;
};
const ColunaEntrega kColunasEntrega[] = {{"Empresa", false}, {"Número", false},       {"Usuário", false},
                                         {"Nome cliente", false}, {"Prazo", true},    {"Data entrega", true},
                                         {"Prev Montagem", true}, {"Motorista [F3]", false}};
const ColunaEntrega kColunasMontagem[] = {{"ítem", false},   {"Usuário", false},  {"Montador [F3]", false},
                                          {"% com", true},   {"Telefone montador", false}, {"Montado", true},
                                          {"Código", false}, {"Descrição", false}, {"Qtde", false},
                                          {"R$ venda", false}, {"R$ desc", false}, {"R$ total", false}};
const ColunaEntrega kColunasManutencao[] = {{"Ítem", false},     {"Usuário", false},       {"Tipo ocorrência", true},
                                            {"Inclusão", false}, {"Prazo solução", true}, {"Solucionado", true}};
const ColunaEntrega kColunasFabrica[] = {
    {"Usuário", false}, {"Inclusão", false}, {"Prazo solução", true}, {"Data conclusão", true}};

template <size_t N>
void tituloEntrega(QTableWidget* g, const ColunaEntrega (&c)[N], TColor Cor) {
  QStringList t;
  for (const ColunaEntrega& x : c) t << QString::fromUtf8(x.Titulo);
  g->setColumnCount(int(N));
  g->setHorizontalHeaderLabels(t);
  g->verticalHeader()->setVisible(false);
  g->horizontalHeader()->setStretchLastSection(true);
  const QColor cor = kv::CorQt(Cor);
  g->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background: white; color: %1; font-weight: bold; }")
                                           .arg(cor.name()));
  g->setStyleSheet(QStringLiteral("QTableWidget { background: white; color: black; } "
                                  "QTableWidget::item:focus { background: yellow; color: black; }"));
}

template <size_t N>
void linhaEntrega(QTableWidget* g, int Linha, const QStringList& Textos, const ColunaEntrega (&c)[N], bool Vermelho = false) {
  for (int k = 0; k < int(N) && k < Textos.size(); ++k) {
    auto* it = new QTableWidgetItem(Textos[k]);
    if (!c[k].Digitavel) {
      it->setFlags(it->flags() & ~Qt::ItemIsEditable);
      it->setBackground(QColor(0xC0, 0xC0, 0xC0));
    } else {
      it->setBackground(Qt::white);
    }
    it->setForeground(Vermelho ? QColor(Qt::red) : QColor(Qt::black));
    g->setItem(Linha, k, it);
  }
}

QString dataTexto(const QDate& d) { return d.isValid() ? d.toString(kFormatoData) : QString(); }
QString dataHoraTexto(const QDateTime& d) { return d.isValid() ? d.toString(kFormatoDataHora) : QString(); }
QString numeroEntrega(double v) { return FormatFloat(QStringLiteral("#,##0.00"), v); }
QString celulaEntrega(QTableWidget* g, int l, int c) {
  const QTableWidgetItem* it = g->item(l, c);
  return it ? it->text() : QString();
}

std::function<void(const entrega::FormularioMontagem&, QWidget*)>& impressaoMontagemEntrega() {
  static std::function<void(const entrega::FormularioMontagem&, QWidget*)> f;
  return f;
}

std::function<void()>& aberturaPesquisaEntrega() {
  static std::function<void()> f;
  return f;
}

}  // namespace

void DefineImpressaoMontagem(std::function<void(const entrega::FormularioMontagem&, QWidget*)> Impressao) {
  impressaoMontagemEntrega() = std::move(Impressao);
}

void DefineAberturaPesquisaSatisfacao(std::function<void()> Abertura) { aberturaPesquisaEntrega() = std::move(Abertura); }

TEstoqueEntrega::TEstoqueEntrega(const SessaoMovimento& Sessao, QWidget* owner)
    : TForm(owner, QStringLiteral("EstoqueEntrega")), sessao_(Sessao) {
  setupUi(this);
  tituloEntrega(DbgEntrega, kColunasEntrega, clNavy);
  tituloEntrega(DbgMontagem, kColunasMontagem, clGreen);
  tituloEntrega(DbgManutencao, kColunasManutencao, clRed);
  tituloEntrega(DbgFabrica, kColunasFabrica, TColor(0x400040));
  CbTipoListagem->addItems({QStringLiteral("Formulário de montagem"), QStringLiteral("Listagem de entrega"),
                            QStringLiteral("Entrega fora do prazo"), QStringLiteral("Assistência")});
  BtIncluir->OnClick = [this](QObject*) { BtIncluirClick(); };
  BtAlterar->OnClick = [this](QObject*) { BtAlterarClick(); };
  BtGravar->OnClick = [this](QObject*) { BtGravarClick(); };
  BtCancelar->OnClick = [this](QObject*) { BtCancelarClick(); };
  BtExcluir->OnClick = [this](QObject*) { BtExcluirClick(); };
  BtFiltro->OnClick = [this](QObject*) { BtFiltroClick(); };
  BtSaida->OnClick = [this](QObject*) { Close(); };
  SigaFiltro->OnClick = [this](QObject*) { SigaFiltroClick(); };
  CancelaFiltro->OnClick = [this](QObject*) { CancelaFiltroClick(); };
  LimparFiltro->OnClick = [this](QObject*) { LimparFiltroClick(); };
  SaidaFiltro->OnClick = [this](QObject*) { SaidaFiltroClick(); };
  SaidaImprimir->OnClick = [this](QObject*) { SaidaImprimirClick(); };
  SigaImprimir->OnClick = [this](QObject*) { SigaImprimirClick(); };
  BtImprimir->OnClick = [this](QObject*) { BtImprimirClick(); };
  BtImprimir->setShortcut(QKeySequence(QStringLiteral("Alt+P")));
  SigaImprimir->setShortcut(QKeySequence(QStringLiteral("Alt+S")));
  // Entering the list of prints enables its go button again.
  kv::Eventos(CbTipoListagem)->OnEnter = [this](QObject*) { SigaImprimir->setEnabled(true); };
  // The filter and print panels float centred over the grids: shown, they
  // leave the grids their height at 1366x768.
  for (QFrame* pn : {PnFiltro, PnImprimir}) {
    LayCentroFiltro->removeWidget(pn);
    LayCentroImprimir->removeWidget(pn);
    pn->setAutoFillBackground(true);
    pn->hide();
  }
  BtPesquisaSatisfacao->setEnabled(static_cast<bool>(aberturaPesquisaEntrega()));
  // The survey screen over the window, which steps aside meanwhile.
  BtPesquisaSatisfacao->OnClick = [this](QObject*) {
    const auto f = aberturaPesquisaEntrega();
    if (!f) return;
    if (EmEdicao()) BtGravarClick();
    const AfastaNaPrevia afasta(this);
    f();
  };
  SigaFiltro->setShortcut(QKeySequence(QStringLiteral("Alt+F")));
  for (QLineEdit* e : {FtNumero, FtEmpresa, FtMotorista, FtMontador})
    connect(e, &QLineEdit::textEdited, this, kv::protegido([e](const QString& t) {
      if (t != t.toUpper()) {
        const int p = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(p);
      }
    }));
  const struct {
    QLabel* Rotulo;
    QLineEdit* Campo;
  } calendarios[] = {{Lab01, FtPrazoInicio},          {Lab02, FtPrazoFim},      {LbEntregaInicio, FtEntregaInicio},
                     {LbEntregaFim, FtEntregaFim},    {LbMontagemInicio, FtMontagemInicio},
                     {LbMontagemFim, FtMontagemFim},  {JvLabel1, FtAssistenciaInicio}, {JvLabel2, FtAssistenciaFim}};
  for (const auto& c : calendarios) {
    QLineEdit* campo = c.Campo;
    kv::Eventos(c.Rotulo)->OnClick = [campo](QObject*) { MostraCalendario(campo, nullptr, 0, 0); };
  }
  for (Etapa e : {Etapa::Entrega, Etapa::Montagem, Etapa::Assistencia, Etapa::Fabrica}) {
    kv::Eventos(grade(e))->OnEnter = [this, e](QObject*) { DbgEnter(e); };
    kv::Eventos(memo(e))->OnEnter = [this, e](QObject*) {
      DbgEnter(e);
      kv::DefineCorControle(memo(e), TColor(0x80FFFF));
    };
    kv::Eventos(memo(e))->OnExit = [this, e](QObject*) { kv::DefineCorControle(memo(e), clWindow); };
    kv::Eventos(grade(e))->OnKeyDown = [this, e](QObject* s, int& k, TShiftState sh) { teclaGrade(e, s, k, sh); };
  }
  connect(DbgEntrega, &QTableWidget::currentCellChanged, this, kv::protegido([this](int l, int, int a, int) {
    if (!preenchendo_ && l != a) carregaMontagens();
  }));
  connect(DbgMontagem, &QTableWidget::currentCellChanged, this, kv::protegido([this](int l, int, int a, int) {
    if (!preenchendo_ && l != a) carregaOcorrencias();
  }));
  for (Etapa e : {Etapa::Entrega, Etapa::Montagem, Etapa::Assistencia, Etapa::Fabrica}) {
    const auto edita = [this] {
      if (!preenchendo_ && estado_ == Estado::Navega) estado_ = Estado::Edita;
    };
    connect(grade(e), &QTableWidget::itemChanged, this, kv::protegido([edita](QTableWidgetItem*) { edita(); }));
    connect(memo(e), &QPlainTextEdit::textChanged, this, kv::protegido([this, e, edita] {
              if (!memo(e)->isReadOnly()) edita();
            }));
  }
  OnShow = [this](QObject*) {
    SigaFiltroClick();
    DbgEnter(Etapa::Entrega);
    DbgEntrega->setFocus();
  };
  KeyPreview = true;
  OnKeyDown = [this](QObject*, int& k, TShiftState) {
    if (k != VK_ESCAPE) return;
    k = 0;
    if (PnFiltro->isVisible()) SaidaFiltroClick();
    else if (PnImprimir->isVisible()) SaidaImprimirClick();
    else Close();
  };
  AjustaResolucao(this);
}

void TEstoqueEntrega::Ativar(const QString& Empresa, const QString& Numero) {
  empresa_ = Empresa;
  numero_ = Numero;
  FtEmpresa->setText(Empresa);
  FtNumero->setText(Numero);
  SetWindowState(wsMaximized);
  ShowModal();
}

QTableWidget* TEstoqueEntrega::grade(Etapa E) const {
  switch (E) {
    case Etapa::Entrega: return DbgEntrega;
    case Etapa::Montagem: return DbgMontagem;
    case Etapa::Assistencia: return DbgManutencao;
    case Etapa::Fabrica: break;
  }
  return DbgFabrica;
}

QPlainTextEdit* TEstoqueEntrega::memo(Etapa E) const {
  switch (E) {
    case Etapa::Entrega: return DbObsEntrega;
    case Etapa::Montagem: return DbObsMontagem;
    case Etapa::Assistencia: return DbObsManutencao;
    case Etapa::Fabrica: break;
  }
  return DbObsFabrica;
}

int TEstoqueEntrega::linha(Etapa E) const { return grade(E)->currentRow(); }

entrega::FiltroEntrega TEstoqueEntrega::filtro() const {
  // As typed: a two-digit year is 20yy; an empty field is no criterion.
  const auto data = [](const QLineEdit* e) { return DataDoCampo(e); };
  entrega::FiltroEntrega f;
  f.Numero = FtNumero->text().trimmed();
  f.Empresa = FtEmpresa->text().trimmed();
  f.NomeCliente = FtNomeCliente->text().trimmed();
  f.Motorista = FtMotorista->text().trimmed();
  f.Montador = FtMontador->text().trimmed();
  f.PrazoInicio = data(FtPrazoInicio);
  f.PrazoFim = data(FtPrazoFim);
  f.EntregaInicio = data(FtEntregaInicio);
  f.EntregaFim = data(FtEntregaFim);
  f.MontagemInicio = data(FtMontagemInicio);
  f.MontagemFim = data(FtMontagemFim);
  f.AssistenciaInicio = data(FtAssistenciaInicio);
  f.AssistenciaFim = data(FtAssistenciaFim);
  f.EntregaAtrasada = CkEntregaAtrasada->isChecked();
  f.Observacao = CkObs->isChecked();
  using entrega::FiltroAssistencia;
  f.Assistencia = CkAssistenciaPendenteAtraso->isChecked()    ? FiltroAssistencia::PendenteAtraso
                  : CkAssistenciaPendentenoPrazo->isChecked() ? FiltroAssistencia::PendenteNoPrazo
                  : CkAssistenciaAtrasada->isChecked()        ? FiltroAssistencia::ConcluidoAtraso
                  : CkAssistenciaNoPrazo->isChecked()         ? FiltroAssistencia::ConcluidoNoPrazo
                                                              : FiltroAssistencia::Nenhum;
  return f;
}

void TEstoqueEntrega::SigaFiltroClick() {
  // A date typed in part is refused naming its field, the panel open on it:
  // never its criterion dropped and every delivery listed.
  const std::pair<QLineEdit*, const char*> datas[] = {
      {FtPrazoInicio, "Prazo início"},      {FtPrazoFim, "Prazo fim"},
      {FtEntregaInicio, "Entrega início"},  {FtEntregaFim, "Entrega fim"},
      {FtMontagemInicio, "Montagem início"}, {FtMontagemFim, "Montagem fim"},
      {FtAssistenciaInicio, "Prazo início da assistência"}, {FtAssistenciaFim, "Prazo fim da assistência"}};
  for (const auto& [campo, rotulo] : datas) {
    if (DataNaoDigitada(campo->displayText()) || DataDoCampo(campo).isValid()) continue;
    PnFiltro->raise();
    PnFiltro->setVisible(true);
    recusa(QStringLiteral(", a data [") + QString::fromUtf8(rotulo) +
               QStringLiteral("] está Incorreta, por favor Verifique."),
           campo);
  }
  const entrega::ComandoEntrega c =
      entrega::MontaFiltroEntrega(filtro(), DateToQDate(AgoraServidor(sessao_.Rede()).Data));
  if (cksql->isChecked())
    MostraMensagem(c.Sql, QStringLiteral("sintaxe do Sql"), QStringLiteral("OK"), 0, clBlack, 0, 0);
  entregas_ = entrega::LeEntregas(sessao_.Rede(), c);
  comando_ = c;
  DescricaoFiltro = c.Descricao;
  estado_ = Estado::Navega;
  preencheEntregas();
  PnFiltro->setVisible(false);
  DbgEntrega->setFocus();
}

void TEstoqueEntrega::preencheEntregas() {
  preenchendo_ = true;
  DbgEntrega->setRowCount(int(entregas_.size()));
  for (int i = 0; i < entregas_.size(); ++i) {
    const entrega::LinhaEntrega& e = entregas_[i];
    linhaEntrega(DbgEntrega, i,
                 {e.Empresa, e.Numero, e.Usuario, e.NomeCliente, dataTexto(e.PrazoEntrega), dataTexto(e.DataEntrega),
                  dataTexto(e.DataMontagem), e.Motorista},
                 kColunasEntrega, !e.Observacao.isEmpty());
  }
  DbgEntrega->resizeColumnsToContents();
  preenchendo_ = false;
  if (!entregas_.isEmpty()) DbgEntrega->setCurrentCell(0, 4);
  carregaMontagens();
}

void TEstoqueEntrega::carregaMontagens() {
  const int l = linha(Etapa::Entrega);
  const bool tem = l >= 0 && l < entregas_.size();
  preenchendo_ = true;
  DbObsEntrega->setPlainText(tem ? entregas_[l].Observacao : QString());
  preenchendo_ = false;
  montagens_ = tem && entregas_[l].Recno > 0 ? entrega::LeMontagens(sessao_.Rede(), entregas_[l].Recno,
                                                                      entregas_[l].Empresa, FtFabricante->text().trimmed())
                                             : QList<entrega::LinhaMontagem>{};
  mostraMontagens();
}

void TEstoqueEntrega::mostraMontagens() {
  preenchendo_ = true;
  DbgMontagem->setRowCount(int(montagens_.size()));
  for (int i = 0; i < montagens_.size(); ++i) {
    const entrega::LinhaMontagem& m = montagens_[i];
    linhaEntrega(DbgMontagem, i,
                 {QString::number(m.Recno), m.Usuario, m.Montador, numeroEntrega(m.PerMontador), m.Telefone,
                  dataTexto(m.DataMontagem), m.Codigo, m.Descricao, numeroEntrega(m.Qtde), numeroEntrega(m.PrecoVenda),
                  numeroEntrega(m.Desconto), numeroEntrega(m.Total)},
                 kColunasMontagem);
  }
  DbgMontagem->resizeColumnsToContents();
  preenchendo_ = false;
  if (!montagens_.isEmpty()) DbgMontagem->setCurrentCell(0, 2);
  carregaOcorrencias();
}

void TEstoqueEntrega::carregaOcorrencias() {
  const int l = linha(Etapa::Montagem);
  const bool tem = l >= 0 && l < montagens_.size();
  preenchendo_ = true;
  DbObsMontagem->setPlainText(tem ? montagens_[l].Observacao : QString());
  preenchendo_ = false;
  manutencoes_ = tem ? entrega::LeOcorrencias(sessao_.Rede(), false, montagens_[l].Recno) : QList<entrega::LinhaOcorrencia>{};
  fabricas_ = tem ? entrega::LeOcorrencias(sessao_.Rede(), true, montagens_[l].Recno) : QList<entrega::LinhaOcorrencia>{};
  mostraOcorrencias(false);
  mostraOcorrencias(true);
}

void TEstoqueEntrega::mostraOcorrencias(bool Fabrica) {
  const QList<entrega::LinhaOcorrencia>& l = Fabrica ? fabricas_ : manutencoes_;
  QTableWidget* g = Fabrica ? DbgFabrica : DbgManutencao;
  preenchendo_ = true;
  g->setRowCount(int(l.size()));
  for (int i = 0; i < l.size(); ++i) {
    const entrega::LinhaOcorrencia& o = l[i];
    if (Fabrica)
      linhaEntrega(g, i, {o.Usuario, dataHoraTexto(o.Registro), dataHoraTexto(o.PrazoSolucao), dataTexto(o.Conclusao)},
                   kColunasFabrica);
    else
      linhaEntrega(g, i,
                   {QString::number(o.Recno), o.Usuario, o.Tipo, dataHoraTexto(o.Registro), dataHoraTexto(o.PrazoSolucao),
                    dataHoraTexto(o.Solucionado)},
                   kColunasManutencao);
  }
  g->resizeColumnsToContents();
  preenchendo_ = false;
  if (!l.isEmpty()) g->setCurrentCell(0, 2);
  QPlainTextEdit* m = Fabrica ? DbObsFabrica : DbObsManutencao;
  preenchendo_ = true;
  m->setPlainText(l.isEmpty() ? QString() : l.first().Observacao);
  preenchendo_ = false;
}

void TEstoqueEntrega::DbgEnter(Etapa E) {
  if (E != atual_ && EmEdicao()) BtGravarClick();
  if (E != atual_) {
    atual_ = E;
    estado_ = Estado::Navega;
  }
  habilitaBotoes();
}

void TEstoqueEntrega::habilitaBotoes() {
  const entrega::DireitosEtapa d = entrega::DireitosDaEtapa(atual_);
  BtIncluir->setEnabled(sessao_.TemDireito(QString::fromLatin1(d.Incluir)));
  BtExcluir->setEnabled(sessao_.TemDireito(QString::fromLatin1(d.Excluir)));
  BtAlterar->setEnabled(sessao_.TemDireito(QString::fromLatin1(d.Alterar)));
  editavel(EmEdicao());
}

// The current grid and its memo take typing when the user may change its
// stage (or a row is being inserted); the others are read-only.
void TEstoqueEntrega::editavel(bool Sim) {
  for (Etapa e : {Etapa::Entrega, Etapa::Montagem, Etapa::Assistencia, Etapa::Fabrica}) {
    // Typing into the current grid where the user may change starts the edit.
    const bool pode = e == atual_ && (BtAlterar->isEnabled() || (Sim && estado_ == Estado::Inclui));
    grade(e)->setEditTriggers(pode ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    memo(e)->setReadOnly(!pode);
  }
}

void TEstoqueEntrega::recusa(const QString& Texto, QWidget* Foco) {
  MostraMensagem(sessao_.Apelido() + Texto, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0, Foco);
  throw EAbort();
}

void TEstoqueEntrega::BtIncluirClick() {
  if (EmEdicao()) BtGravarClick();
  const int idUsuario = sessao_.Base.Login.IdVendedor.toInt();
  switch (atual_) {
    case Etapa::Entrega: {
      entrega::LinhaEntrega e;
      e.Empresa = empresa_;
      e.Numero = numero_;
      e.Usuario = sessao_.Apelido();
      entregas_.prepend(e);
      estado_ = Estado::Inclui;
      preencheEntregas();
      editavel(true);
      DbgEntrega->setCurrentCell(0, 4);
      DbgEntrega->setFocus();
      return;
    }
    case Etapa::Montagem: {
      const int l = linha(Etapa::Entrega);
      if (l < 0 || l >= entregas_.size() || entregas_[l].Recno == 0)
        recusa(QStringLiteral(", defina primeiro os dados da entrega !!!"), DbgEntrega);
      TF3AjudaSql j(this);
      j.Parametros = {{QStringLiteral("e"), entregas_[l].Empresa}, {QStringLiteral("n"), entregas_[l].Numero}};
      const QString item = j.VerTabelaNovoSql(QStringLiteral("vendadet"), QStringLiteral("rede"), QStringLiteral("codigo"),
                                              QStringLiteral("descricao"), QStringLiteral("total"),
                                              QStringLiteral("Itens da venda"), 20, 60, 20, 600, nullptr,
                                              QStringLiteral("recno"),
                                              QStringLiteral(" where empresa=:e and numero=:n and ") +
                                                  QLatin1String(estmovdb::kLinhaQueConta),
                                              nullptr, QStringLiteral("recno"), true, QString(), QString(),
                                              QString(), 0)
                               .trimmed();
      activateWindow();
      if (item.isEmpty()) return;  // left without a choice: no new row
      try {
        entrega::IncluiMontagemEntrega(sessao_.Rede(), entregas_[l].Recno, item.toLongLong(), idUsuario);
      } catch (const ERecusaLancamento& e) {
        SigaFiltroClick();
        recusa(QStringLiteral(", ") + e.mensagem(), DbgEntrega);
      }
      carregaMontagens();
      DbgMontagem->setFocus();
      return;
    }
    case Etapa::Assistencia:
    case Etapa::Fabrica: {
      const int l = linha(Etapa::Montagem);
      if (l < 0 || l >= montagens_.size())
        recusa(QStringLiteral(", defina primeiro os itens da montagem !!!"), DbgMontagem);
      const bool fabrica = atual_ == Etapa::Fabrica;
      entrega::LinhaOcorrencia o;
      o.Usuario = sessao_.Apelido();
      o.Registro = DateTimeToQDateTime(AgoraServidor(sessao_.Rede()).DataHora);
      (fabrica ? fabricas_ : manutencoes_).prepend(o);
      estado_ = Estado::Inclui;
      mostraOcorrencias(fabrica);
      editavel(true);
      grade(atual_)->setCurrentCell(0, 2);
      grade(atual_)->setFocus();
      return;
    }
  }
}

void TEstoqueEntrega::BtAlterarClick() {
  if (grade(atual_)->rowCount() == 0) return;
  estado_ = Estado::Edita;
  editavel(true);
  grade(atual_)->setFocus();
}

void TEstoqueEntrega::BtCancelarClick() {
  estado_ = Estado::Navega;
  editavel(false);
  if (atual_ == Etapa::Entrega) SigaFiltroClick();
  else if (atual_ == Etapa::Montagem) carregaMontagens();
  else carregaOcorrencias();
}

void TEstoqueEntrega::BtGravarClick() {
  if (!EmEdicao()) return;
  // A cell editor still open hands its text to the grid when it loses the focus.
  if (QTableWidget* g = grade(atual_); QApplication::focusWidget() && g->viewport()->isAncestorOf(QApplication::focusWidget()))
    g->setFocus();
  if (salva()) {
    estado_ = Estado::Navega;
    editavel(false);
  }
}

bool TEstoqueEntrega::salva() {
  const int idUsuario = sessao_.Base.Login.IdVendedor.toInt();
  QTableWidget* g = grade(atual_);
  const int l = g->currentRow();
  if (l < 0) return true;
  // A typed date: blank empties it, a wrong one is refused and emptied.
  const auto data = [&](int Coluna, bool ComHora) {
    const entrega::DataDigitada d = entrega::LeDataDigitada(celulaEntrega(g, l, Coluna), ComHora);
    if (!d.Valida) {
      g->item(l, Coluna)->setText(QString());
      g->setCurrentCell(l, Coluna);
      MostraMensagem(ComHora ? QStringLiteral("Data Hora Invalida !!!") : QStringLiteral("Data invalida !!!"),
                     QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0, g);
      throw EAbort();
    }
    return d.Valor;
  };
  switch (atual_) {
    case Etapa::Entrega: {
      entrega::LinhaEntrega& e = entregas_[l];
      entrega::DadosEntrega d;
      d.Recno = e.Recno;
      d.Empresa = e.Empresa;
      d.Numero = e.Numero;
      d.Observacao = DbObsEntrega->toPlainText();
      d.PrazoEntrega = data(4, false).date();
      d.DataEntrega = data(5, false).date();
      d.DataMontagem = data(6, false).date();
      d.IdUsuario = idUsuario;  // a new row's author and the assembly rows it generates
      d.IdMotorista = e.IdMotorista;
      const entrega::ResultadoEntrega r = entrega::GravaEntrega(sessao_.Base, d, e.Lida);
      if (!r.Ok()) {
        g->setCurrentCell(l, r.Coluna == u"prazoentrega" ? 4 : g->currentColumn());
        recusa(r.Erro, g);
      }
      estado_ = Estado::Navega;
      const qint64 recno = r.Recno;
      SigaFiltroClick();
      for (int i = 0; i < entregas_.size(); ++i)
        if (entregas_[i].Recno == recno) DbgEntrega->setCurrentCell(i, 4);
      DbgEntrega->setFocus();
      return true;
    }
    case Etapa::Montagem: {
      entrega::LinhaMontagem m = montagens_[l];
      // The assembler's share as typed ("12,50"); "12.50" is refused naming the
      // column, never read as 1.250 %.
      const QString per = celulaEntrega(g, l, 3).trimmed();
      const NumeroDigitado n = LeNumeroDigitado(per.isEmpty() ? QStringLiteral("0") : per);
      if (!n.Valido) {
        g->setCurrentCell(l, 3);
        MostraMensagem(TextoNumeroRecusado(sessao_.Apelido(), QStringLiteral("% com"), n),
                       QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, g);
        throw EAbort();
      }
      m.PerMontador = n.Valor;
      m.DataMontagem = data(5, false).date();
      m.Observacao = DbObsMontagem->toPlainText();
      entrega::GravaMontagem(sessao_.Base, m, montagens_[l]);
      carregaMontagens();
      for (int i = 0; i < montagens_.size(); ++i)
        if (montagens_[i].Recno == m.Recno) DbgMontagem->setCurrentCell(i, 2);
      return true;
    }
    case Etapa::Assistencia:
    case Etapa::Fabrica: {
      const bool fabrica = atual_ == Etapa::Fabrica;
      QList<entrega::LinhaOcorrencia>& lista = fabrica ? fabricas_ : manutencoes_;
      const int lm = linha(Etapa::Montagem);
      entrega::DadosOcorrencia d;
      d.Recno = lista[l].Recno;
      d.IdMontagem = lm >= 0 && lm < montagens_.size() ? montagens_[lm].Recno : 0;
      d.IdUsuario = idUsuario;
      d.Observacao = (fabrica ? DbObsFabrica : DbObsManutencao)->toPlainText();
      d.PrazoSolucao = data(2 + (fabrica ? 0 : 2), true);
      if (fabrica) {
        d.Conclusao = data(3, false).date();
      } else {
        const QString digitado = celulaEntrega(g, l, 2).trimmed();
        d.Tipo = entrega::TipoOcorrenciaDaLista(digitado);
        if (!digitado.isEmpty() && d.Tipo.isEmpty()) {
          g->setCurrentCell(l, 2);
          MostraMensagem(sessao_.Apelido() + QStringLiteral(" [") + digitado +
                             QStringLiteral("] está incorreto, esse campo só pode ser alterado clicando e escolhendo "
                                            "entre as opções disponíveis !!!"),
                         QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0, g);
          throw EAbort();
        }
        d.Solucionado = data(5, true);
      }
      const entrega::RecusaOcorrencia r = entrega::ConfereOcorrencia(fabrica, d.IdMontagem > 0, d.PrazoSolucao, d.Tipo);
      if (r.Recusa()) {
        g->setCurrentCell(l, r.Coluna == u"tipo" ? 2 : (fabrica ? 2 : 4));
        recusa(r.Mensagem, g);
      }
      try {
        entrega::GravaOcorrencia(sessao_.Base, fabrica, d, lista[l]);
      } catch (const ERecusaLancamento& e) {
        carregaMontagens();
        recusa(QStringLiteral(", ") + e.mensagem(), DbgMontagem);
      }
      estado_ = Estado::Navega;
      carregaOcorrencias();
      g->setFocus();
      return true;
    }
  }
  return true;
}

void TEstoqueEntrega::BtExcluirClick() {
  QTableWidget* g = grade(atual_);
  const int l = g->currentRow();
  if (l < 0) return;
  if (estado_ == Estado::Inclui) {
    BtCancelarClick();
    return;
  }
  const auto pergunta = [this](const QString& Texto) {
    return MostraMensagem(sessao_.Apelido() + Texto, QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clBlack, 0,
                          0) == u"SIM";
  };
  switch (atual_) {
    case Etapa::Entrega: {
      const entrega::LinhaEntrega& e = entregas_[l];
      if (const QString r = entrega::RecusaExcluirEntrega(sessao_.Rede(), e.Recno); !r.isEmpty()) recusa(r, g);
      if (!pergunta(QStringLiteral(", deseja excluir a entrega [ ") + e.Empresa + u' ' + e.Numero + QStringLiteral(" ] ?")))
        return;
      if (const QString r = entrega::ExcluiLinhaEntrega(sessao_.Rede(), Etapa::Entrega, e.Recno); !r.isEmpty()) {
        SigaFiltroClick();
        recusa(r, g);
      }
      SigaFiltroClick();
      return;
    }
    case Etapa::Montagem: {
      const entrega::LinhaMontagem& m = montagens_[l];
      if (const QString r = entrega::RecusaExcluirMontagem(sessao_.Rede(), m.Recno); !r.isEmpty()) recusa(r, g);
      if (!pergunta(QStringLiteral(", deseja excluir o ítem de montagem [ ") + m.Descricao + QStringLiteral(" ] ?"))) return;
      if (const QString r = entrega::ExcluiLinhaEntrega(sessao_.Rede(), Etapa::Montagem, m.Recno); !r.isEmpty()) {
        carregaMontagens();
        recusa(r, g);
      }
      carregaMontagens();
      return;
    }
    case Etapa::Assistencia:
    case Etapa::Fabrica: {
      const bool fabrica = atual_ == Etapa::Fabrica;
      const qint64 recno = (fabrica ? fabricas_ : manutencoes_)[l].Recno;
      if (!pergunta((fabrica ? QStringLiteral(", deseja excluir o ítem da Fábrica [ ")
                             : QStringLiteral(", deseja excluir o ítem da Assistência técnica [ ")) +
                    QString::number(recno) + QStringLiteral(" ] ?")))
        return;
      entrega::ExcluiLinhaEntrega(sessao_.Rede(), atual_, recno);
      carregaOcorrencias();
      return;
    }
  }
}

void TEstoqueEntrega::f3(QTableWidget* Grade) {
  const bool motorista = Grade == DbgEntrega;
  if (!motorista && montagens_.isEmpty()) return;
  const int l = Grade->currentRow();
  if (l < 0) return;
  TF3AjudaSql j(this);
  const QString id =
      j.VerTabelaNovoSql(QStringLiteral("vendedor"), QStringLiteral("rede"), QStringLiteral("apelido"), QString(), QString(),
                         QStringLiteral("Tabela de funcionários"), 100, 0, 0, 400, nullptr, QStringLiteral("id_vendedor"),
                         QStringLiteral(" where empresa<>'' and id_vendedor>0 and tipo=") +
                             (motorista ? QStringLiteral("'motorista'") : QStringLiteral("'montador'")),
                         nullptr, QStringLiteral("id_vendedor"), true, QString(), QString(), QString(), 0)
          .trimmed();
  activateWindow();
  if (id.isEmpty()) return;
  if (motorista) {
    entrega::LinhaEntrega& e = entregas_[l];
    e.IdMotorista = id.toInt();
    if (estado_ == Estado::Navega) estado_ = Estado::Edita;
    Grade->item(l, 7)->setText(estmovdb::LeLinha(sessao_.Rede(), QStringLiteral("select apelido from vendedor where id_vendedor=:i"),
                                                 {{QStringLiteral("i"), id.toInt()}})
                                   .Texto("apelido"));
    editavel(true);
  } else {
    entrega::LinhaMontagem m = montagens_[l];
    m.IdMontador = id.toInt();
    entrega::GravaMontagem(sessao_.Base, m, montagens_[l]);
    carregaMontagens();
    for (int i = 0; i < montagens_.size(); ++i)
      if (montagens_[i].Recno == m.Recno) DbgMontagem->setCurrentCell(i, 2);
  }
  Grade->setFocus();
}

void TEstoqueEntrega::teclaGrade(Etapa E, QObject*, int& Key, TShiftState Shift) {
  QTableWidget* g = grade(E);
  if (Key == VK_DELETE && (Shift & ssCtrl)) {
    Key = 0;  // rows go only through the delete button
    return;
  }
  if (Key == VK_F3 && (E == Etapa::Entrega || E == Etapa::Montagem)) {
    const int c = g->currentColumn();
    if (E == Etapa::Entrega && (c == 0 || c == 1)) {
      Key = 0;
      f3Documento(c);
      return;
    }
    if ((E == Etapa::Entrega && c == 7) || (E == Etapa::Montagem && c == 2)) {
      Key = 0;
      f3(g);
    }
    return;
  }
  if (Key != VK_RETURN) return;
  Key = 0;
  if (E == Etapa::Assistencia || E == Etapa::Fabrica) return;  // swallowed
  const int c = g->currentColumn();
  if (c + 1 < g->columnCount()) {
    g->setCurrentCell(g->currentRow(), c + 1);
    return;
  }
  BtGravarClick();
  g->setCurrentCell(g->currentRow(), E == Etapa::Entrega ? 4 : 2);
  g->setFocus();
}

void TEstoqueEntrega::BtFiltroClick() {
  if (EmEdicao()) BtGravarClick();
  PnFiltro->adjustSize();
  const QSize t = PnFiltro->size().boundedTo(size());
  PnFiltro->setGeometry((width() - t.width()) / 2, (height() - t.height()) / 2, t.width(), t.height());
  PnFiltro->raise();
  PnFiltro->setVisible(true);
  FtNumero->setFocus();
}

void TEstoqueEntrega::SaidaFiltroClick() {
  PnFiltro->setVisible(false);
  DbgEntrega->setFocus();
}

void TEstoqueEntrega::LimparFiltroClick() {
  for (QLineEdit* e : {FtNumero, FtEmpresa, FtNomeCliente, FtPrazoInicio, FtPrazoFim, FtMotorista, FtEntregaInicio,
                       FtEntregaFim, FtMontagemInicio, FtMontagemFim})
    e->clear();
  CkObs->setChecked(false);
}

void TEstoqueEntrega::CancelaFiltroClick() {
  LimparFiltroClick();
  SigaFiltroClick();
}

void InstalaEntregaMovimento() {
  DefineAcaoMovimento(QStringLiteral("BtEntrega"), [](TEstoqueSaida& T) {
    kv::guarded([&T] {
      TField* e = T.Arq->Venda.FindField(QStringLiteral("empresa"));
      TField* n = T.Arq->Venda.FindField(QStringLiteral("numero"));
      if (!e || !n || !T.Arq->Venda.Active() || T.Arq->Venda.IsEmpty()) return;
      const QString empresa = e->AsString(), numero = n->AsString();
      T.SetWindowState(wsMinimized);
      {
        TEstoqueEntrega w(T.Sessao(), &T);
        w.Ativar(empresa, numero);
      }
      T.SetWindowState(wsMaximized);
      T.activateWindow();
    });
  });
}

// F3 on the delivery's company (the active companies) or number (the sales of
// the row's company), where the user may change the delivery or is adding one.
void TEstoqueEntrega::f3Documento(int Coluna) {
  const int l = DbgEntrega->currentRow();
  if (l < 0 || l >= entregas_.size()) return;
  if (!(estado_ == Estado::Inclui || BtAlterar->isEnabled())) return;
  entrega::LinhaEntrega& e = entregas_[l];
  TF3AjudaSql j(this);
  QString escolha;
  if (Coluna == 0) {
    escolha = j.VerTabelaNovoSql(QStringLiteral("empresa"), QStringLiteral("rede"), QStringLiteral("descricao"), QString(),
                                 QString(), QStringLiteral("Tabela de empresas"), 100, 0, 0, 400, nullptr,
                                 QStringLiteral("descricao"), QStringLiteral(" where ativo<>'N'"), nullptr,
                                 QStringLiteral("descricao"), true, QString(), QString(), QString(), 0)
                  .trimmed();
  } else {
    if (e.Empresa.trimmed().isEmpty()) {
      DbgEntrega->setCurrentCell(l, 0);
      recusa(QStringLiteral(", defina primeiro a empresa da venda !!!"), DbgEntrega);
    }
    j.Parametros = {{QStringLiteral("e"), e.Empresa}};
    escolha = j.VerTabelaNovoSql(QStringLiteral("venda"), QStringLiteral("rede"), QStringLiteral("cliente"),
                                 QStringLiteral("numero"), QString(), QStringLiteral("Tabela de vendas"), 60, 40, 0, 500,
                                 nullptr, QStringLiteral("numero"), QStringLiteral(" where empresa=:e"), nullptr,
                                 QStringLiteral("numero"), true, QString(), QString(), QString(), 0)
                  .trimmed();
  }
  activateWindow();
  if (escolha.isEmpty()) return;
  (Coluna == 0 ? e.Empresa : e.Numero) = escolha;
  if (estado_ == Estado::Navega) estado_ = Estado::Edita;
  DbgEntrega->item(l, Coluna)->setText(escolha);
  editavel(true);
  DbgEntrega->setCurrentCell(l, Coluna);
  DbgEntrega->setFocus();
}

void TEstoqueEntrega::BtImprimirClick() {
  if (EmEdicao()) BtGravarClick();
  PnImprimir->adjustSize();
  const QSize t = PnImprimir->size().boundedTo(size());
  PnImprimir->setGeometry((width() - t.width()) / 2, (height() - t.height()) / 2, t.width(), t.height());
  PnImprimir->raise();
  PnImprimir->setVisible(true);
  CbTipoListagem->setCurrentIndex(0);
  SigaImprimir->setEnabled(true);
  CbTipoListagem->setFocus();
}

void TEstoqueEntrega::SaidaImprimirClick() {
  PnImprimir->setVisible(false);
  DbgEntrega->setFocus();
}

void TEstoqueEntrega::SigaImprimirClick() {
  const int tipo = CbTipoListagem->currentIndex();
  const QString empresa = Variaveis ? QString(Variaveis->EmpresaRazaoSocial) : QString();
  SigaImprimir->setEnabled(false);
  struct Reabilita {
    TButton* B;
    ~Reabilita() { B->setEnabled(true); }
  } reabilita{SigaImprimir};
  if (tipo == 0) return imprimeFormularioMontagem();
  if (tipo < 1 || tipo > 3) return;
  PnImprimir->setVisible(false);
  RelatorioAjuste r;
  if (tipo == 2) {
    CkEntregaAtrasada->setChecked(true);
    for (QLineEdit* f : {FtNumero, FtNomeCliente, FtEmpresa}) f->clear();
    SigaFiltroClick();
  }
  if (tipo == 3)
    r = entrega::ListagemAssistencia(sessao_.Rede(), sessao_.Tmp(), sessao_.TabelaMaquina(QStringLiteral("tempanalitic")),
                                     entregas_, FtFabricante->text().trimmed(), empresa, DescricaoFiltro);
  else
    r = entrega::ListagemEntregas(comando_, tipo == 2, empresa);
  {
    const AfastaNaPrevia afasta(this);
    ImprimeListagemEstoque(r, DbgEntrega);
  }
  // The list follows its rows again from the first.
  if (!entregas_.isEmpty()) DbgEntrega->setCurrentCell(0, 4);
}

// The window steps aside (minimised) while a print is previewed and comes
// back maximised with the delivery grid focused. Coming back from minimised
// also gives it the keyboard again: left as it was, the window manager keeps
// the focus it gave while the preview closed and no key reaches the window
// until it is clicked (seen on screen).
TEstoqueEntrega::AfastaNaPrevia::AfastaNaPrevia(TEstoqueEntrega* Tela) : T(Tela) { T->SetWindowState(wsMinimized); }
TEstoqueEntrega::AfastaNaPrevia::~AfastaNaPrevia() {
  T->SetWindowState(wsMaximized);
  T->activateWindow();
  T->DbgEntrega->setFocus();
}

void TEstoqueEntrega::imprimeFormularioMontagem() {
  PnImprimir->setVisible(false);
  const int l = DbgEntrega->currentRow();
  if (l < 0 || l >= entregas_.size()) return;
  const int lm = DbgMontagem->currentRow();
  const QString montador = lm >= 0 && lm < montagens_.size() ? montagens_[lm].Montador : QString();
  const entrega::FormularioMontagem f =
      entrega::MontaFormularioMontagem(sessao_.Rede(), sessao_.Tmp(), sessao_.TabelaMaquina(QStringLiteral("tempdetalhe")),
                                       entregas_[l], montador);
  if (!f.Ok()) {
    if (f.Coluna == u"datamontagem") DbgEntrega->setCurrentCell(l, 6);
    recusa(f.Erro, DbgEntrega);
  }
  if (!impressaoMontagemEntrega()) return;
  const AfastaNaPrevia afasta(this);
  impressaoMontagemEntrega()(f, DbgEntrega);
}
