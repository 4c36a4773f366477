/*
 * Runs the print panel laid over the organizer: the chosen entry leads either to a listing of the
 * activities under the current filter or to a print of the one activity on screen. The panel keeps
 * no activity data of its own and reads record, view and filter from the organizer through f_ when
 * printing starts. The listing and the service note are report forms filled in code and passed to
 * the same preview call, while the external order opens numbered datasets that its template reads,
 * so these must be open before the report runs.
 */
#include "organizer/gui/OvImprimir.h"

#include <QApplication>
#include <QFile>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/core/Dinheiro.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/KvConnect.h"
#include "organizer/ModeloOrdemExterna.h"
#include "organizer/OrganizadorImpressao.h"
#include "organizer/OrganizadorPagamento.h"
#include "organizer/gui/KvServ.h"
#include "organizer/gui/OvGestaoAtividade.h"
#include "platform/KvArquivos.h"
#include "platform/KvBanco.h"
#include "platform/KvCor.h"
#include "platform/gui/KvControles.h"
#include "reports/DbFastReport.h"
#include "reports/LayoutRelatorio.h"
#include "reports/ModelosRelatorio.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "reports/gui/PrGen01.h"
#include "reports/gui/PreImpNw.h"

// The organizer is both f_ and the Qt parent, so it deletes the panel and outlives its use of f_.
TPainelImpressaoOrganizador::TPainelImpressaoOrganizador(TOrvantaOrganizerGestaoAtividade* Organizador)
    : QFrame(Organizador), f_(Organizador) {
  setupUi(this);
  LbImprimir->setStyleSheet(QStringLiteral("background:#1c3f6e;color:white;font-weight:bold"));
  // Must precede the filling of the list, which asks whether this model exists to decide on the
  // entries.
  RegistraModeloOrdemExterna();
  CbTipoListagem->addItems(EntradasImpressaoOrganizador(bool(ModeloRelatorio(ModeloOrdemExterna()))));
  CbTipoListagem->setCurrentRow(0);
  connect(SigaImprimir, &QPushButton::clicked, this, kv::protegido([this](bool) { SigaImprimirClick(); }));
  connect(SaidaImprimir, &QPushButton::clicked, this, kv::protegido([this](bool) { SaidaImprimirClick(); }));
  connect(CbTipoListagem, &QListWidget::itemActivated, this,
          kv::protegido([this](QListWidgetItem*) { SigaImprimirClick(); }));
  // A child widget would otherwise appear together with the organizer.
  hide();
}

// The entry's text is the key that picks the print. Listings are tried first because they work on
// the filter and need no open activity.
void TPainelImpressaoOrganizador::SigaImprimirClick() {
  hide();
  const QString entrada = CbTipoListagem->currentItem() ? CbTipoListagem->currentItem()->text() : QString();
  if (ListagemDaEntrada(entrada)) {
    imprimeListagem(entrada);
    return;
  }
  // The single-activity prints need an activity on screen.
  if (f_->Atividade.isEmpty()) {
    MostraMensagem(ApelidoLogado + QStringLiteral(" você precisa entrar no Atendimento que quer imprimir !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0);
    f_->TreeAtividade->setFocus();
    return;
  }
  // Has to match the text in the list letter for letter; an entry that matches neither this nor a
  // listing prints the service note.
  if (entrada == u"Ordem de serviço externa") {
    imprimeOrdemExterna();
    SaidaImprimirClick();
    return;
  }
  imprimeNotaServico();
}

void TPainelImpressaoOrganizador::imprimeNotaServico() {
  // The activity on screen; contact, address and phone from the customer or
  // prospect register by the trade name.
  const auto v = [this](const char* c) { return f_->Atividade.value(QLatin1String(c)); };
  const ContatoNotaServico c = ContatoDaNotaServico(kvrede::rede(), v("cliente"), v("empresa"));
  TKvNotaServico::Valores n;
  n.Empresa = Variaveis ? QString(Variaveis->EmpresaRazaoSocial) : QString();
  n.Fantasia = v("cliente");
  n.Criador = v("atendente");
  n.Responsavel = v("responsavel");
  n.DataVisita = v("prazoconclusao");
  n.Numero = v("numero");
  n.Problema = v("problema");
  n.Solucao = v("solucao");
  // With no currency symbol set, the text starts with "R$ ". The value is asked of the database by
  // activity number, in the table of the view on screen.
  n.Valor = (SimboloMoeda.isEmpty() ? QStringLiteral("R$") : SimboloMoeda) + u' ' +
            TextoDinheiro(ValorDaAtividade(kvrede::rede(), TabelasDaVisao(f_->Visao).Atividade, n.Numero));
  n.Contato = c.Contato;
  n.Endereco = c.Endereco;
  n.Telefone = c.Telefone;
  auto* nota = new TKvNotaServico;
  nota->Preenche(n);
  // Chosen before the preview opens, so that the focus can return to the widget that suited the
  // screen at that time.
  QWidget* foco = this->foco();
  FocoAposRelatorio = foco;
  ExecutaRelatorioFortes(nota, nota->PrNotaServico.get(), n.Fantasia, {}, {}, {}, QStringLiteral("N"), true,
                         QString(), 1);
  VoltaAposPrevia(foco);
}

void TPainelImpressaoOrganizador::imprimeOrdemExterna() {
  // The customer, the activity and its entries of the view on screen, in the
  // template pool; the organizer steps aside while the preview is open.
  const TabelasOrganizador t = TabelasDaVisao(f_->Visao);
  // Declared ahead of the queries, so that an exception in one of them also switches the report
  // module off and brings the window back.
  struct Previa {
    TForm* Tela;
    explicit Previa(TForm* t) : Tela(t) {
      Tela->SetWindowState(wsMinimized);
      AtivaModuloFastReport(QStringLiteral("1"));
    }
    ~Previa() {
      AtivaModuloFastReport(QStringLiteral("0"));
      Tela->SetWindowState(wsMaximized);
    }
  } previa(f_);
  TZConnection* rede = kvrede::rede();
  // The customer of the activity's company, else the first of the name.
  AbreConsultaFast(1, rede, QStringLiteral("select * from cliente where fantasia=:cliente") + EmpresaPrimeiroSql(),
                   {{QStringLiteral("cliente"), f_->Atividade.value(QStringLiteral("cliente"))},
                    {QStringLiteral("empresa"), f_->Atividade.value(QStringLiteral("empresa"))}});
  // The activity is fetched by its recno, its entries by the numero they share with it. Table
  // names come from the view, and the values go in as parameters.
  AbreConsultaFast(2, rede, QStringLiteral("select * from %1 where recno=:recno").arg(t.Atividade),
                   {{QStringLiteral("recno"), f_->Atividade.value(QStringLiteral("recno"))}});
  AbreConsultaFast(3, rede, QStringLiteral("select * from %1 where numero=:numero order by inicio,recno").arg(t.Andamento),
                   {{QStringLiteral("numero"), f_->Atividade.value(QStringLiteral("numero"))}});
  ExecutaRelatorioFast(SessaoDoPrograma().Apelido(), ModeloOrdemExterna(),
                       Variaveis ? QString(Variaveis->EmpresaRazaoSocial) : QString(), EnderecoEmpresa1,
                       EnderecoEmpresa2, 1, QString(), QString(), CbTipoListagem);
}

// Enables the button as well, since imprimeListagem disables it while it builds a report. The
// panel is hidden before the focus goes to the organizer.
void TPainelImpressaoOrganizador::SaidaImprimirClick() {
  SigaImprimir->setEnabled(true);
  hide();
  foco()->setFocus();
}

QWidget* TPainelImpressaoOrganizador::foco() const {
  // The progress grid, or the tree while no activity is shown (the grid is hidden).
  return f_->DbgAcompanhamento->isVisible() && f_->DbgAcompanhamento->isEnabled() ? static_cast<QWidget*>(f_->DbgAcompanhamento)
                                            : static_cast<QWidget*>(f_->TreeAtividade);
}

// Entrada must name a listing: the pointer is dereferenced unchecked, and SigaImprimirClick calls
// this only after testing it.
void TPainelImpressaoOrganizador::imprimeListagem(const QString& Entrada) {
  const ListagemOrganizador& l = *ListagemDaEntrada(Entrada);
  SigaImprimir->setEnabled(false);
  auto* g = new TGenerico01();
  // The dataset lives as long as the report form, which reads it until its
  // preview closes.
  auto* dados = new TZQuery(kvrede::rede());
  auto* fonte = new TDataSource(dados);
  // Tied to the form's destruction, not to the end of this method. The source goes before the
  // query it was created on.
  QObject::connect(g, &QObject::destroyed, [dados, fonte] {
    delete fonte;
    delete dados;
  });
  // The order matters: the text creates the parameters, they receive the filter's values, and only
  // then is the query opened. A filter value with no parameter in the text is skipped.
  dados->SQL.SetText(SqlListagemOrganizador(TabelasDaVisao(f_->Visao).Atividade, f_->FiltroSql));
  for (const auto& [nome, valor] : f_->ValoresFiltro)
    if (TParam* p = dados->FindParam(nome)) p->SetValue(valor);
  dados->Open();
  g->Relatorio->Font = prgen::fonte(7);
  if (Variaveis) {
    g->Imagem->Picture = Variaveis->LogoEmpresa.Picture();
    g->TituloSecundario->Caption = Variaveis->EmpresaRazaoSocial;
  }
  g->TituloTerciario->Caption = f_->Filtro.Descricao;
  g->TituloPrincipal->Caption = l.Titulo;
  g->PrGenerico01()->DataSource = fonte;
  using A = kv::rel::Alinhamento;
  int n = 0;
  for (const ColunaListagemOrganizador& c : l.Colunas) {
    // Columns count from 1, and those beyond what the form offers are dropped: on a form with 8
    // columns the ninth makes n 9 and ends the loop.
    if (++n > g->Colunas()) break;
    g->Lb(n)->Caption = c.Titulo;
    g->Lb(n)->Width = c.Largura;
    // Text columns take their field name through Hint, while the others are bound to the data
    // source and field directly.
    if (g->ColunaDeTexto(n)) {
      g->DbTexto(n)->Hint = c.Campo;
    } else {
      g->DbCampo(n)->DataSource = fonte;
      g->DbCampo(n)->DataField = c.Campo;
    }
    g->Db(n)->SetFont(prgen::fonte(7));
    g->Db(n)->AutoSize = c.AutoAjuste;
    g->Db(n)->Alignment = c.Centro ? A::Centro : A::Esquerda;
  }
  // Only listings that ask for a description bind the memo to the problem text.
  if (l.Descricao) {
    g->MbDetalhada->DataSource = fonte;
    g->MbDetalhada->DataField = QStringLiteral("problema");
  }
  // These listings add nothing up, so the three total labels are emptied.
  for (int k = 1; k <= 3; ++k) g->SomaLabel(k)->Caption.clear();
  SigaImprimir->setEnabled(true);
  QWidget* foco = this->foco();
  FocoAposRelatorio = foco;
  ExecutaRelatorioFortes(g, g->PrGenerico01(), f_->Atividade.value(QStringLiteral("cliente")), {}, {}, {},
                         QStringLiteral("N"), true, QString(), 1);
  VoltaAposPrevia(foco);
}

// Call once per organizer: each call creates another panel on the same button. The panel is owned
// by the organizer, and its click connection ends with it.
void InstalaImpressaoOrganizador(TOrvantaOrganizerGestaoAtividade* Organizador) {
  auto* p = new TPainelImpressaoOrganizador(Organizador);
  Organizador->ArrastaPainel(p->LbImprimir, p);
  Organizador->BtPreview->setEnabled(true);
  QObject::connect(Organizador->BtPreview, &QAbstractButton::clicked, p, [Organizador, p](bool) {
    p->adjustSize();
    // Capped at the organizer's size, so the centred corner is never negative: a 400x300 panel on
    // a 1000x700 window goes to (300, 200).
    const QSize t = p->sizeHint().boundedTo(Organizador->size());
    p->setGeometry(QRect(QPoint((Organizador->width() - t.width()) / 2, (Organizador->height() - t.height()) / 2), t));
    p->show();
    p->raise();
    // Puts the keyboard on the list, where activating an entry prints it.
    p->CbTipoListagem->setFocus();
  });
}
