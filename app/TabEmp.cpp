#include "app/TabEmp.h"

#include <QFileInfo>
#include <algorithm>

#include "app/ConfiguracaoGlobalRegras.h"
#include "app/TabEmpRegras.h"
#include "app/core/FrmVariaveis.h"
#include "common/KvOcioso.h"
#include "common/SessaoPrograma.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/gui/F3Combo.h"
#include "common/gui/F3Sql.h"
#include "common/gui/KvFoto.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesGenericas_Maquina.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/gui/CertificadoDigital.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBancoErro.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvControlesDb.h"

TTabelaEmpresa::TTabelaEmpresa(QWidget* owner) : TForm(owner, QStringLiteral("TabelaEmpresa")) {
  setupUi(this);
  SetPosition(poScreenCenter);
  KeyPreview = true;
  Empresa.SetConnection(&KvDb->Rede);
  EmpNumero.SetConnection(&KvDb->Rede);
  DbgEmpresa->SetDataSource(&DsEmpresa);
  DbgNumero->SetDataSource(&DsEmpNumero);
  // The controls carry the column they edit (and the check boxes the values it stores).
  for (QWidget* w : findChildren<QWidget*>()) {
    const QString campo = w->property("campo").toString();
    auto* ligado = dynamic_cast<TLigacaoControle*>(w);
    if (campo.isEmpty() || !ligado) continue;
    ligado->SetDataSource(&DsEmpresa);
    ligado->SetDataField(campo);
    if (w->property("soLeitura").toBool()) ligado->SetReadOnly(true);
    if (auto* c = dynamic_cast<TDBComboBox*>(w)) c->SetItems(w->property("escolhas").toString().split(u'|'));
    if (auto* e = qobject_cast<QLineEdit*>(w); e && w->property("mascara").toBool())
      e->setEchoMode(QLineEdit::Password);
  }
  BtEditar->setEnabled(TemDireito(QStringLiteral("EmpresaAlterar")));
  BtIncluir->setEnabled(TemDireito(QStringLiteral("EmpresaIncluir")));
  BtExcluir->setEnabled(TemDireito(QStringLiteral("EmpresaExcluir")));
  OnShow = [this](QObject* s) { FormShow(s); };
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
  kv::Eventos(DbgEmpresa)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { KeyDown(s, k, sh); };
  kv::Eventos(DbCnpj)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { KeyDown(s, k, sh); };
  kv::Eventos(EdTelefone)->OnKeyDown = [this](QObject* s, int& k, TShiftState) { TelefoneKeyDown(s, k); };
  kv::Eventos(BtIncluir)->OnClick = [this](QObject* s) { IncluirClick(s); };
  kv::Eventos(BtEditar)->OnClick = [this](QObject* s) { BtEditarClick(s); };
  kv::Eventos(BtGravar)->OnClick = [this](QObject* s) { GravarClick(s); };
  kv::Eventos(BtCancelar)->OnClick = [this](QObject* s) { CancelarClick(s); };
  kv::Eventos(BtExcluir)->OnClick = [this](QObject* s) { ExcluirClick(s); };
  kv::Eventos(BtSaida)->OnClick = [this](QObject* s) { SaidaClick(s); };
  kv::Eventos(BtLogo)->OnClick = [this](QObject* s) { LogoJPGClick(s); };
  kv::Eventos(LimpaLogo)->OnClick = [this](QObject* s) { LimpaLogoClick(s); };
  kv::Eventos(LbCfopPadrao)->OnClick = [this](QObject* s) { LbCfopPadraoClick(s); };
  kv::Eventos(btnCertificado)->OnClick = [this](QObject* s) { btnCertificadoClick(s); };
  kv::Eventos(DbFormaPagamentoFarmacia)->OnEnter = [this](QObject* s) { FormaPagamentoFarmaciaEnter(s); };
  connect(PgConfig, &QTabWidget::currentChanged, this, kv::protegido([this](int) { PgConfigChange(); }));
  Empresa.AfterScroll = [this](TDataSet*) { PgConfigChange(); };
  // The counters page never adds a row.
  EmpNumero.BeforeInsert = [](TDataSet*) { Abort(); };
  // The rights, the checks and the rename hold on the rows themselves, not only on
  // the buttons: "Salvar", typing into a bound control or a cell, the logo buttons
  // and a move to another row of the grid all pass through here.
  Empresa.BeforeEdit = [this](TDataSet*) { EmpresaBeforeEdit(); };
  Empresa.BeforeInsert = [this](TDataSet*) { exigeDireito(QStringLiteral("EmpresaIncluir")); };
  // A new row, however it began (the button, the grid's Insert or Down past its
  // last row), is an active company with the next identifier.
  Empresa.AfterInsert = [this](TDataSet*) { EmpresaAfterInsert(); };
  Empresa.BeforePost = [this](TDataSet*) { EmpresaBeforePost(); };
  Empresa.BeforeDelete = [this](TDataSet*) { exigeDireito(QStringLiteral("EmpresaExcluir")); };
  EmpNumero.BeforePost = [this](TDataSet*) { EmpNumeroBeforePost(); };
  AjustaResolucao(this);
}

void TTabelaEmpresa::FormShow(QObject*) {
  SetCaption(QStringLiteral(" Tabela de Empresas do Grupo ( Total = ") +
             kvschema::Valor(&KvDb->Rede, QStringLiteral("select count(*) from empresa")) + QStringLiteral(" )"));
  AbreConsulta(&Empresa, &KvDb->Rede, QStringLiteral("select * from empresa order by descricao"));
  preparaCampos();
  PgConfigChange();
}

// The fields of the rows as read: the grid's columns and titles, the masks and
// the secrets' store.
void TTabelaEmpresa::preparaCampos() {
  // The grid's columns and titles.
  const QList<QPair<QString, QString>> visiveis = {{QStringLiteral("recno"), QStringLiteral("Recno / Id")},
                                                   {QStringLiteral("descricao"), QStringLiteral("Nome Empresa")},
                                                   {QStringLiteral("fantasia"), QStringLiteral("Fantasia")},
                                                   {QStringLiteral("razaosocial"), QStringLiteral("Razão Social")},
                                                   {QStringLiteral("cnpj"), QStringLiteral("CNPJ")},
                                                   {QStringLiteral("cga"), QStringLiteral("CGA")},
                                                   {QStringLiteral("ativo"), QStringLiteral("Ativo (S/N)")}};
  DbgEmpresa->SetDataSource(nullptr);
  for (int i = 0; i < Empresa.FieldCount(); ++i) Empresa.Fields(i)->SetVisible(false);
  // The columns in the list's order, whatever the table's order of its fields.
  DbgEmpresa->Columns().Clear();
  for (const auto& [campo, titulo] : visiveis)
    if (TField* f = Empresa.FindField(campo)) {
      f->SetVisible(true);
      f->SetDisplayLabel(titulo);
      TColumn* c = DbgEmpresa->Columns().Add();
      c->SetFieldName(f->FieldName());
      c->Title.Caption = titulo;
      // The row's id is the server's: shown, never typed.
      c->ReadOnly = campo == u"recno";
    }
  if (TField* f = Empresa.FindField(QStringLiteral("cnpj"))) f->SetEditMask(QStringLiteral("99999999/9999-99;1;_"));
  DbgEmpresa->SetDataSource(&DsEmpresa);
  // Secrets: shown in clear behind a mask, stored through the secret store.
  for (const char* c : {"farmaciasenha", "nfcecsc"})
    if (TField* f = Empresa.FindField(QString::fromLatin1(c))) {
      f->OnGetText = [](TField* s, QString& t, bool) { t = kv::config::LeSegredo(s->AsString()); };
      f->OnSetText = [](TField* s, const QString& t) { s->SetAsString(kv::config::GuardaSegredo(t)); };
    }
  // A CNPJ typed without any digit is stored empty.
  if (TField* f = Empresa.FindField(QStringLiteral("cnpj")))
    f->OnSetText = [](TField* s, const QString& t) {
      const bool temDigito = std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit(); });
      s->SetAsString(temDigito ? t : QString());
    };
  // The city is kept in capitals, as the cities' table holds it, however typed.
  if (TField* f = Empresa.FindField(QStringLiteral("cidade")))
    f->OnSetText = [](TField* s, const QString& t) { s->SetAsString(MaiusculoSemAspas(t)); };
}

// The counters page always shows the current company's row.
void TTabelaEmpresa::PgConfigChange() {
  if (PgConfig->currentWidget() != PgNumeracao || !Empresa.Active()) return;
  if (EmpNumero.State() == dsEdit) return;
  AbreConsulta(&EmpNumero, &KvDb->Rede,
               QStringLiteral("select * from empresa where recno=") +
                   EntreAspas(Empresa.FieldByName(QStringLiteral("recno"))->AsString()));
  EmpNumero.BeforeEdit = [this](TDataSet*) { exigeDireito(QStringLiteral("EmpresaAlterar")); };
  for (int i = 0; i < EmpNumero.FieldCount(); ++i) {
    TField* f = EmpNumero.Fields(i);
    f->SetVisible(ColunasNumeracaoEmpresa().contains(f->FieldName().toLower()));
  }
  const QList<QPair<QString, QString>> titulos = {{QStringLiteral("teste"), QStringLiteral("Teste")},
                                                  {QStringLiteral("desktophalvani"), QStringLiteral("Desktop halvani")},
                                                  {QStringLiteral("webproducao"), QStringLiteral("Web produção")},
                                                  {QStringLiteral("webteste"), QStringLiteral("Web teste")}};
  for (const auto& [c, t] : titulos)
    if (TField* f = EmpNumero.FindField(c)) f->SetDisplayLabel(t);
}

void TTabelaEmpresa::LogoJPGClick(QObject*) {
  if (!Empresa.Active() || Empresa.IsEmpty()) return;
  exigeDireito(QStringLiteral("EmpresaAlterar"));
  TFrmKvFoto picker;
  picker.SalvarFotoBanco(this, wsMaximized, &Empresa, Foto, 300, 150, QString(), false);
}

void TTabelaEmpresa::LimpaLogoClick(QObject*) {
  if (!Empresa.Active() || Empresa.IsEmpty()) return;
  exigeDireito(QStringLiteral("EmpresaAlterar"));
  if (Empresa.State() != dsEdit && Empresa.State() != dsInsert) Empresa.Edit();
  Empresa.FieldByName(QStringLiteral("logomarca"))->Clear();
  GravarClick(LimpaLogo);
}

void TTabelaEmpresa::btnCertificadoClick(QObject*) {
  // The chooser offers the company being edited as it is stored: a change not
  // yet saved is saved first, so the window reads the name and regime shown.
  if (Empresa.Active() && !Empresa.IsEmpty() && (Empresa.State() == dsEdit || Empresa.State() == dsInsert)) {
    GravarClick(btnCertificado);
    if (Empresa.State() == dsEdit || Empresa.State() == dsInsert) return;
  }
  const QString atual = Empresa.Active() && !Empresa.IsEmpty()
                            ? Empresa.FieldByName(QStringLiteral("descricao"))->AsString()
                            : QString();
  SetWindowState(wsMinimized);
  QString escolhida;
  EscolheEmpresa(QString(), atual, QString(), QString(), QString(), escolhida);
  if (!escolhida.trimmed().isEmpty()) kv::guarded([&] { MostrarCertificadoDigital(escolhida, this); });
  SetWindowState(wsMaximized);
}

void TTabelaEmpresa::LbCfopPadraoClick(QObject*) {
  if (!Empresa.Active() || Empresa.IsEmpty()) return;
  if (Empresa.State() != dsEdit && Empresa.State() != dsInsert) BtEditarClick(LbCfopPadrao);
  if (Empresa.State() != dsEdit && Empresa.State() != dsInsert) return;
  AbreAjudaF3(QStringLiteral("natureza"), QStringLiteral("rede"), QStringLiteral("codigo"), QStringLiteral("descricao"),
              QString(), QStringLiteral("Natureza da operação e-commerce"), 100, 300, 0, 450,
              Empresa.FieldByName(QStringLiteral("cfop_padrao_lojakelvor")), QStringLiteral("codigo"), QString(),
              nullptr);
}

void TTabelaEmpresa::FormaPagamentoFarmaciaEnter(QObject*) {
  if (!Empresa.Active() || Empresa.IsEmpty() || DbFormaPagamentoFarmacia->isReadOnly()) return;
  const QPoint p = DbFormaPagamentoFarmacia->mapToGlobal(QPoint(0, DbFormaPagamentoFarmacia->height()));
  MostraComboF3(QStringLiteral("formapag"), QStringLiteral("rede"), QStringLiteral("descricao"), QString(),
                DbFormaPagamentoFarmacia->width(), p.x(), p.y(), DbFormaPagamentoFarmacia->height() * 7, nullptr, true,
                Empresa.FieldByName(QStringLiteral("farmaciapagamento")), 0,
                DbFormaPagamentoFarmacia->nextInFocusChain());
}

void TTabelaEmpresa::KeyPress(QObject*, QChar& Key) {
  ReiniciaTempoFilme();
  if (Key == QChar(27)) {
    Key = QChar();
    SaidaClick(this);
  }
}

void TTabelaEmpresa::recusa(const QString& Texto, QWidget* Foco, const QString& Tipo) {
  MostraMensagem(Texto, QStringLiteral("Atenção"), Tipo, 0, clRed, 0, 0);
  if (Foco) FocaCampo(Foco, QStringLiteral("N"));
}

void TTabelaEmpresa::exigeDireito(const QString& Direito) {
  if (TemDireito(Direito)) return;
  recusa(UsuarioLogado + QStringLiteral(" você não tem direito a alterar esta tabela, ") +
             QStringLiteral("operação Abortada !!!"),
         nullptr);
  Abort();
}

void TTabelaEmpresa::IncluirClick(QObject*) {
  if (!BtIncluir->isEnabled()) return;
  Empresa.Append();
  DbgEmpresa->setFocus();
  // The first column the user types: the company's name (the id beside it is
  // the server's).
  DbgEmpresa->SetSelectedIndex(1);
}

void TTabelaEmpresa::EmpresaAfterInsert() {
  Empresa.FieldByName(QStringLiteral("id_empresa"))->SetAsString(ProximoIdEmpresa());
  Empresa.FieldByName(QStringLiteral("ativo"))->SetAsString(QStringLiteral("S"));
  NomeAnterior.clear();
  PnStatus->setText(QStringLiteral("Inclusão"));
}

void TTabelaEmpresa::KeyDown(QObject* Sender, int& Key, TShiftState Shift) {
  ReiniciaTempoFilme();
  if (Key == VK_INSERT && Shift == 0) {
    // A new company comes from the include action, never from the grid's own insert.
    Key = 0;
    IncluirClick(Sender);
  } else if (Key == VK_RETURN && Sender == DbgEmpresa) {
    Key = 0;
    const TField* campo = DbgEmpresa->SelectedField();
    if (campo && campo->FieldName().compare(QLatin1String("cnpj"), Qt::CaseInsensitive) == 0) {
      PgConfig->setCurrentWidget(PgNotaFiscal);
      DbInscricaoEstadual->setFocus();
    } else if (DbgEmpresa->SelectedIndex() + 1 < DbgEmpresa->QuantasColunasVisiveis()) {
      DbgEmpresa->SetSelectedIndex(DbgEmpresa->SelectedIndex() + 1);
    }
  }
}

void TTabelaEmpresa::TelefoneKeyDown(QObject*, int& Key) {
  if (Key != VK_RETURN) return;
  Key = 0;
  ReiniciaTempoFilme();
  // The phone closes the company's data: the row is saved and the grid takes
  // the focus on its first column.
  if (!EdTelefone->EntregaTexto() || !Empresa.Active() || Empresa.IsEmpty()) return;
  if (Empresa.State() != dsEdit && Empresa.State() != dsInsert) BtEditarClick(EdTelefone);
  if (Empresa.State() != dsEdit && Empresa.State() != dsInsert) return;
  GravarClick(EdTelefone);
  DbgEmpresa->setFocus();
  DbgEmpresa->SetSelectedIndex(0);
}

void TTabelaEmpresa::BtEditarClick(QObject*) {
  if (!BtEditar->isEnabled()) {
    recusa(UsuarioLogado + QStringLiteral(" você não tem direito a alterar esta tabela, ") +
               QStringLiteral("operação Abortada !!!"),
           nullptr);
    return;
  }
  if (Empresa.IsEmpty()) return;
  Empresa.Edit();
  PnStatus->setText(QStringLiteral("Alteração"));
}

void TTabelaEmpresa::EmpresaBeforeEdit() {
  exigeDireito(QStringLiteral("EmpresaAlterar"));
  // The name as it was when the edit began, however it began: the rename compares
  // the saved name with it.
  NomeAnterior = Empresa.FieldByName(QStringLiteral("descricao"))->AsString();
}

// The counters typed are written by their rule, only over the values the page
// showed; the page then shows the row as stored, the counters saved or those
// another workstation left, and the dataset's own write never runs.
void TTabelaEmpresa::EmpNumeroBeforePost() {
  exigeDireito(QStringLiteral("EmpresaAlterar"));
  const QString motivo = GravaContadoresEmpresa(EmpNumero.FieldByName(QStringLiteral("recno"))->OldValue().toLongLong(),
                                                AlteracoesDoDataSet(EmpNumero));
  EmpNumero.Refresh();
  if (!motivo.isEmpty()) recusa(motivo, DbgNumero);
}

void TTabelaEmpresa::GravarClick(QObject*) {
  if (EmpNumero.Active() && EmpNumero.State() == dsEdit) EmpNumero.Post();
  if (Empresa.State() != dsEdit && Empresa.State() != dsInsert) return;
  Empresa.Post();
}

void TTabelaEmpresa::EmpresaBeforePost() {
  const bool inserindo = Empresa.State() == dsInsert;
  exigeDireito(inserindo ? QStringLiteral("EmpresaIncluir") : QStringLiteral("EmpresaAlterar"));
  TField* descricao = Empresa.FieldByName(QStringLiteral("descricao"));
  descricao->SetAsString(descricao->AsString().trimmed());
  // Upper case for what this user typed: a column left as read keeps what is
  // stored (rewritten from the row as read, it went over another workstation's
  // change of it).
  for (const char* c : {"razaosocial", "ativo", "endereco"}) {
    TField* f = Empresa.FieldByName(QString::fromLatin1(c));
    if (!inserindo && f->AsString() == f->OldValue().toString()) continue;
    const QString v = TiraEspacos(MaiusculoSemAspas(f->AsString()));
    if (v != f->AsString()) f->SetAsString(v);
  }
  // A refusal shown on the page and at the field it names; the row stays in edit.
  const auto recusaEmpresa = [this](const RecusaEmpresa& r) {
    QWidget* foco = r.Campo == u"cnpj"                     ? static_cast<QWidget*>(DbCnpj)
                    : r.Campo == u"siglaestado"            ? static_cast<QWidget*>(DbSiglaEstado)
                    : r.Campo == u"cfop_padrao_lojakelvor" ? static_cast<QWidget*>(DbCfopEcommerce)
                                                           : static_cast<QWidget*>(DbgEmpresa);
    if (foco == DbSiglaEstado) PgConfig->setCurrentWidget(PgNotaFiscal);
    if (foco == DbCfopEcommerce || foco == DbCnpj) PgConfig->setCurrentWidget(PgEcommerce);
    recusa(r.Mensagem, foco, r.Erro ? QStringLiteral("ERRO") : QStringLiteral("OK"));
    Abort();
  };
  // The CNPJ is checked before the other rules.
  const RecusaEmpresa rc = ConfereCnpjEmpresa(
      Empresa.FieldByName(QStringLiteral("recno"))->AsString(), Empresa.FieldByName(QStringLiteral("cnpj"))->AsString(),
      Empresa.FieldByName(QStringLiteral("cfop_padrao_lojakelvor"))->AsString());
  if (!rc.Mensagem.isEmpty()) recusaEmpresa(rc);
  const RecusaEmpresa r =
      ConfereEmpresa(Empresa.FieldByName(QStringLiteral("recno"))->AsString(), descricao->AsString(),
                     Empresa.FieldByName(QStringLiteral("ativo"))->AsString(),
                     Empresa.FieldByName(QStringLiteral("cfop_padrao_lojakelvor"))->AsString(),
                     Empresa.FieldByName(QStringLiteral("siglaestado"))->AsString());
  if (!r.Mensagem.isEmpty()) recusaEmpresa(r);
  const QString uf = Empresa.FieldByName(QStringLiteral("siglaestado"))->AsString().trimmed();
  const QString novo = descricao->AsString();
  // A new company takes over the rows without a company; an edit carries the
  // name it has when the save runs.
  const QString lido = inserindo ? QString() : NomeAnterior;
  TField* id = Empresa.FieldByName(QStringLiteral("id_empresa"));
  const QString idConfirmado =
      ConfirmaIdEmpresa(Empresa.FieldByName(QStringLiteral("recno"))->AsString(), id->AsString());
  if (idConfirmado != id->AsString()) id->SetAsString(idConfirmado);
  QString recno = Empresa.FieldByName(QStringLiteral("recno"))->AsString();
  try {
    // The row, its changes logged (secrets without their values), and the rename
    // are one posting: the dataset's own write is taken over here.
    GravaEmpresa(
        [&] {
          if (inserindo) {
            recno = MontaInsertSql(&Empresa, QStringLiteral("empresa"), &KvDb->Rede);
            if (recno.isEmpty() || recno == u"0")
              throw EDatabaseError(QStringLiteral("a empresa não foi incluída"));
          } else {
            RegistraAlteracao(SessaoDoPrograma().Apelido(), &Empresa, QStringLiteral("empresa"), recno, &KvDb->Rede)
                .Exige();
          }
        },
        lido, novo,
        [](int n) { MostraAlerta(QStringLiteral("Não Interrompa - ") + CompletaZeros(n, 2) + QStringLiteral("/59")); },
        inserindo ? 0 : recno.toLongLong());
  } catch (const EAbort&) {
    throw;
  } catch (const ERecusaEmpresa& e) {
    // The name or CNPJ stored at another workstation since the checks above:
    // nothing was written, and the save is refused as they refuse it.
    MostraAlerta(QString());
    recusaEmpresa(e.Recusa);
  } catch (const std::exception& e) {
    MostraAlerta(QString());
    recusa(UsuarioLogado + QStringLiteral(", não foi possível gravar a empresa [") + novo + QStringLiteral("]: ") +
               QString::fromUtf8(e.what()) + QStringLiteral(" !!!"),
           DbgEmpresa, QStringLiteral("ERRO"));
    Abort();
  }
  MostraAlerta(QString());
  // The row is stored: the dataset reads it again and leaves the edit.
  recarrega(recno);
  // The companies the choosers offer are the stored ones from now on, a new
  // name among them, not the names read when the program started.
  MontaEmpresasVisiveisDoPrograma();
  // The state's tax-burden table, when this program folder lacks it (asked once
  // the company is saved: the renewal goes by the states of the saved companies).
  if (!QFileInfo::exists(ArquivoIBPTax(uf))) AtualizaArquivoIBPTax(uf);
  PnStatus->setText(QStringLiteral("Gravado"));
  NomeAnterior.clear();
  DbgEmpresa->setFocus();
}

void TTabelaEmpresa::recarrega(const QString& Recno) {
  const TDataSetEvents eventos = Empresa.Events();
  Empresa.ClearEvents();
  Empresa.Cancel();
  const int coluna = DbgEmpresa->SelectedIndex();
  AbreConsulta(&Empresa, &KvDb->Rede, QStringLiteral("select * from empresa order by descricao"));
  Empresa.SetEvents(eventos);
  preparaCampos();
  if (!Recno.isEmpty()) Empresa.Locate(QStringLiteral("recno"), Recno, loCaseInsensitive);
  DbgEmpresa->SetSelectedIndex(coluna);
}

void TTabelaEmpresa::CancelarClick(QObject*) {
  if (Empresa.State() == dsEdit || Empresa.State() == dsInsert) Empresa.Cancel();
  PnStatus->clear();
  NomeAnterior.clear();
}

void TTabelaEmpresa::ExcluirClick(QObject*) {
  if (Empresa.IsEmpty()) {
    MostraMensagem(UsuarioLogado + QStringLiteral(", Impossível Excluir, Arquivo Vazio !!!"), QStringLiteral("Erro"),
                   QStringLiteral("ERRO"), 0, clRed, 0, 0);
    return;
  }
  if (MostraMensagem(UsuarioLogado + QStringLiteral(", Deseja Excluir este Registro ?"), QStringLiteral("Responda-me"),
                     QStringLiteral("?"), 0, clYellow, 0, 0) != u"SIM")
    return;
  if (!BtExcluir->isEnabled()) return;
  exigeDireito(QStringLiteral("EmpresaExcluir"));
  // The refusal is checked in the deleting posting, on the row as stored now.
  const ExclusaoRegistro r =
      ExcluiEmpresa(Empresa.FieldByName(QStringLiteral("recno"))->AsLargeInt(),
                    [](const QString& t) { MostraAlertaMensageiro(t, QString(), QString(), 0, clBlue, clWhite); });
  if (!r.Excluido) {
    recusa(r.Recusa.isEmpty() ? UsuarioLogado + QStringLiteral(", não foi possível excluir: ") + r.Erro : r.Recusa,
           DbgEmpresa);
    return;
  }
  recarrega(QString());
}

void TTabelaEmpresa::SaidaClick(QObject*) {
  if (kvschema::Valor(&KvDb->Rede, QStringLiteral("select count(*) from empresa")) == u"0") {
    recusa(UsuarioLogado + QStringLiteral(", a tabela de empresa tem que ter no mínimo (1) uma empresa cadastrada !!!"),
           DbgEmpresa, QStringLiteral("ERRO"));
    return;
  }
  Close();
}

void TTabelaEmpresa::FormClose(QObject*, TCloseAction& Action) {
  if (Empresa.State() == dsEdit || Empresa.State() == dsInsert) Empresa.Cancel();
  if (EmpNumero.Active() && EmpNumero.State() == dsEdit) EmpNumero.Cancel();
  EmpNumero.Close();
  Empresa.Close();
  // The companies the workstation and the user see are made again from the register.
  MostraAviso(QStringLiteral("Montando Empresa Local"), QString(), QStringLiteral("+"), Variaveis->CorSolida.Color,
              Variaveis->CorSolida.FontColor, 16);
  MontaEmpresasVisiveisDoPrograma();
  MostraAviso(QString(), QString(), QStringLiteral("x"), Variaveis->CorSolida.Color, Variaveis->CorSolida.FontColor, 0);
  Action = caHide;
}

void AbreTabelaEmpresa() {
  if (FormularioAbertoNome(QStringLiteral("TabelaEmpresa"), wsMaximized, true)) return;
  TTabelaEmpresa f;
  f.ShowModal();
}
