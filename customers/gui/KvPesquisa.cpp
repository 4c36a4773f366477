/*
 * Drives three chained read-only lists: a survey number opens its documents and a document opens
 * its questions, the AfterScroll of one list loading the next. The answer and remark fields are
 * not bound to the data, so what is typed is kept together with the row it was read for and
 * written when another row is chosen or the question is concluded. The snapshots mostrada_ and
 * obsRecno_ carry that link: they are set after the fields are filled and cleared before a reload
 * that must not store them. Checks and writes are done by the pesquisa functions, whose returned
 * text is shown to the user.
 */
#include "customers/gui/KvPesquisa.h"

#include <QComboBox>
#include <QDate>
#include <utility>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/F3Sql.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "customers/KvPesquisaRegras.h"
#include "customers/RegistroSql.h"
#include "customers/gui/GradeRegistro.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvSysUtils.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvGrade.h"

namespace {

// Today by the server's clock.
QDate hojePesquisa() { return DateTimeToQDateTime(AgoraServidor(&KvDb->Rede).Data).date(); }

// Texto is joined straight to the login name, so the caller gives its own leading space or comma,
// as in " em desenvolvimento !!!".
void avisoPesquisa(const QString& Texto) {
  MostraMensagem(ApelidoLogado + Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

}  // namespace

TFrmKvPesquisa::TFrmKvPesquisa(QWidget* owner) : TForm(owner, QStringLiteral("FrmKvPesquisa")) {
  setupUi(this);
  SetCaption(QStringLiteral(" Pesquisa de satisfação "));
  // The queries are read-only because answers, remarks and new surveys are written by the pesquisa
  // functions, not through the grids.
  for (TZQuery* q : {&PesquisaGrupo, &Pesquisa, &Perguntas}) {
    q->SetConnection(&KvDb->Rede);
    q->SetReadOnly(true);
  }
  DbgPesquisaGrupo->SetDataSource(&DsPesquisaGrupo);
  DbgPesquisa->SetDataSource(&DsPesquisa);
  DbgPerguntas->SetDataSource(&DsPerguntas);
  for (TDBGrid* g : {DbgPesquisaGrupo, DbgPesquisa, DbgPerguntas}) g->SetReadOnly(true);
  DbPergunta->SetDataField(QStringLiteral("pergunta"));
  DbPergunta->SetDataSource(&DsPerguntas);

  // Who generated and who answered each document's survey, by their login names.
  for (const char* c : {"Criador", "Executor"}) Pesquisa.AddField(QString::fromLatin1(c), ftString, 40, fkCalculated);
  // Calculated fields are worked out row by row, so each name is fetched once and kept by its id:
  // ten documents created by user 7 cost one query. An id of 0 or null gives a blank name without
  // a query.
  Pesquisa.OnCalcFields = [this](TDataSet* d) {
    for (const auto& [campo, id] : {std::pair{"Criador", "id_criador"}, std::pair{"Executor", "id_executor"}}) {
      const qint64 n = d->FieldByName(QLatin1String(id))->AsLargeInt();
      if (n > 0 && !apelidos_.contains(n))
        apelidos_.insert(n, PrimeiroValorSql(&KvDb->Rede, QStringLiteral("select apelido from vendedor where id_vendedor=:v"),
                                             {{QStringLiteral("v"), n}}));
      d->FieldByName(QLatin1String(campo))->SetAsString(n > 0 ? apelidos_.value(n) : QString());
    }
  };
  // The model list drops down on entering its field; a choice moves on to the start date.
  kv::Eventos(EdModeloPesquisa)->OnEnter = [this](QObject*) {
    if (EdModeloPesquisa->count() > 0) EdModeloPesquisa->showPopup();
  };
  // activated reports a choice made by the user, so the setCurrentText in preencheModelos does not
  // throw the focus onto the date.
  connect(EdModeloPesquisa, &QComboBox::activated, this, kv::protegido([this](int) { EdInicioVenda->setFocus(); }));
  // "Modelo da Pesquisa" opens the survey models on the lookup-table screen.
  LbCodigoAnp->setCursor(Qt::PointingHandCursor);
  kv::Eventos(LbCodigoAnp)->OnClick = [this](QObject*) {
    AbreTabela(QStringLiteral("pesquisaper"), QStringLiteral("M"), QString(), EdModeloPesquisa, QString());
    activateWindow();
    // The models are read again because the table screen may have changed them.
    preencheModelos();
    EdModeloPesquisa->setFocus();
  };

  // Even rows light blue; a concluded document green, and its questions too.
  constexpr TColor kAzulClaroPesquisa = 16765348;
  // Judges the document row the list stands on; a conclusion date that is null or blank counts as
  // open.
  const auto concluida = [this] {
    return Pesquisa.Active() && !Pesquisa.IsEmpty() &&
           !Pesquisa.FieldByName(QStringLiteral("dataconclusao"))->AsString().trimmed().isEmpty();
  };
  PintaLinhasRegistro(DbgPesquisaGrupo, kAzulClaroPesquisa);
  PintaLinhasRegistro(DbgPesquisa, kAzulClaroPesquisa, [concluida](TCanvas* t) {
    if (concluida()) t->Brush.Color = clLime;
  });
  // The colour here depends on the selected document and not on the question being painted, so it
  // comes from the flag ScrolPergunta stored.
  PintaLinhasRegistro(DbgPerguntas, kAzulClaroPesquisa, [this](TCanvas* t) {
    if (concluidaSelecionada_) t->Brush.Color = clLime;
  });

  PesquisaGrupo.AfterScroll = [this](TDataSet*) { ScrollGrupo(); };
  Pesquisa.AfterScroll = [this](TDataSet*) { ScrollPesquisa(); };
  Perguntas.AfterScroll = [this](TDataSet*) { ScrolPergunta(); };

  LigaCliqueRegistro(this, BtIncluir, [this] {
    PnInclusao->setVisible(true);
    preencheModelos();
    EdModeloPesquisa->setFocus();
  });
  LigaCliqueRegistro(this, BtGerarPesquisa, [this] { BtGerarPesquisaClick(); });
  LigaCliqueRegistro(this, BtSaidaPesquisa, [this] {
    PnInclusao->setVisible(false);
    DbgPesquisaGrupo->setFocus();
  });
  LigaCliqueRegistro(this, BtPesquisaConcluir, [this] { BtPesquisaConcluirClick(); });
  LigaCliqueRegistro(this, BtGrafico, [] { avisoPesquisa(QStringLiteral(" em desenvolvimento !!!")); });
  LigaCliqueRegistro(this, BtSaida, [this] { Close(); });
  OnShow = [this](QObject*) { FormShow(); };
  OnClose = [this](QObject*, TCloseAction& Action) {
    for (TZQuery* q : {&PesquisaGrupo, &Pesquisa, &Perguntas}) q->Close();
    // The main window comes back, and the assistant's on top of it.
    MostraJanelaDoPrograma(JanelaDoPrograma::Principal, wsMaximized);
    MostraJanelaDoPrograma(JanelaDoPrograma::Assistente, wsNormal);
    // AbrePesquisaSatisfacao creates the window without an owner, so it is this action that frees
    // it.
    Action = caFree;
  };
}

void TFrmKvPesquisa::preencheModelos() {
  // Filling the list replaces its items, so the text shown is saved first and put back afterwards.
  const QString atual = EdModeloPesquisa->currentText();
  PreencheComboSql(EdModeloPesquisa, &KvDb->Rede, QStringLiteral("pesquisaper"), QStringLiteral("nomepesquisa"),
                   QString(), QString(), false, true);
  EdModeloPesquisa->setCurrentText(atual);
}

void TFrmKvPesquisa::FormShow() {
  // The survey takes the screen: the assistant's and the main window step aside.
  MostraJanelaDoPrograma(JanelaDoPrograma::Assistente, wsMinimized);
  MostraJanelaDoPrograma(JanelaDoPrograma::Principal, wsMinimized);
  abreGrupos();
  DbgPesquisaGrupo->setFocus();
}

void TFrmKvPesquisa::abreGrupos() {
  PesquisaGrupo.Close();
  PesquisaGrupo.SQL.SetText(pesquisa::SqlGruposPesquisa());
  PesquisaGrupo.Open();
  MostraColunasRegistro(&PesquisaGrupo, DbgPesquisaGrupo,
                        {{"numero", "Número", 140}, {"datacriacao", "Criação", 70}, {"qtde", "Qtde", 50}});
  FormataTituloGrade(DbgPesquisaGrupo, Variaveis->CorSolida.Color, Variaveis->CorSolida.FontColor, -1);
  // The lower lists are loaded here outright and not left to AfterScroll, so an empty result
  // clears them as well.
  ScrollGrupo();
}

void TFrmKvPesquisa::ScrollGrupo() {
  // Another survey number: a remark typed and not concluded is not carried over.
  obsRecno_ = 0;
  Pesquisa.Close();
  // The names are forgotten with each survey number, so a changed login name shows at the next
  // one. This comes before the Open, which starts filling them again.
  apelidos_.clear();
  Pesquisa.SQL.SetText(pesquisa::SqlDocumentosPesquisa());
  Pesquisa.ParamByName(QStringLiteral("numero"))
      ->SetAsString(PesquisaGrupo.IsEmpty() ? QString() : PesquisaGrupo.FieldByName(QStringLiteral("numero"))->AsString());
  Pesquisa.Open();
  MostraColunasRegistro(&Pesquisa, DbgPesquisa,
                        {{"recno", "Reg", 60}, {"Criador", "Criador", 90}, {"documento", "Documento", 100},
                         {"datacriacao", "Criação", 80}, {"tipo", "Tipo", 80}, {"Executor", "Executor", 90},
                         {"nomepesquisa", "Pesquisa", 200}});
  FormataTituloGrade(DbgPesquisa, Variaveis->CorSolida.Color, Variaveis->CorSolida.FontColor, -1);
  ScrollPesquisa();
}

// The remark typed on the document just left goes into that document's row as
// typed.
void TFrmKvPesquisa::guardaObservacaoDeixada() {
  // The number is zeroed as it is taken, so a scroll fired while the write or its notice runs
  // finds nothing left to store. Moving from row 10 to row 12 stores the remark for 10; a reload
  // that stays on row 10 stores nothing.
  const qint64 deixada = std::exchange(obsRecno_, 0);
  if (deixada == 0 || Pesquisa.IsEmpty() || Pesquisa.FieldByName(QStringLiteral("recno"))->AsLargeInt() == deixada)
    return;
  const QString digitada = DbObs->toPlainText();
  // The memo gives back its own line breaks: a remark read as "a\r\nb" comes back as "a\nb".
  // Comparing with obsMostrada_ and not with obsLida_ keeps an untouched remark from being
  // written.
  if (digitada == obsMostrada_) return;
  const QString recusa = pesquisa::GuardaObservacaoDigitada(&KvDb->Rede, deixada, obsLida_, digitada);
  if (recusa.isEmpty()) obsGravadas_.insert(deixada, digitada);
  else avisoPesquisa(recusa);
}

void TFrmKvPesquisa::ScrollPesquisa() {
  // This has to come first, while the memo still holds the text of the document just left; further
  // down it is overwritten.
  guardaObservacaoDeixada();
  const bool vazio = Pesquisa.IsEmpty();
  const auto campo = [this, vazio](const char* c) {
    return vazio ? QString() : Pesquisa.FieldByName(QLatin1String(c))->AsString();
  };
  LbDocumento->setText(QStringLiteral("Documento..: ") + campo("documento"));
  LbCliente->setText(QStringLiteral("Cliente.....: ") +
                     (vazio ? QString()
                            : PrimeiroValorSql(&KvDb->Rede,
                                               QStringLiteral("select fantasia from cliente where id_cliente=:c "
                                                              "order by recno limit 1"),
                                               {{QStringLiteral("c"), campo("id_cliente")}})));
  // Another document: an answer typed and not concluded is not carried over.
  mostrada_ = {};
  Perguntas.Close();
  Perguntas.SQL.SetText(pesquisa::SqlPerguntasPesquisa());
  Perguntas.ParamByName(QStringLiteral("numero"))->SetAsString(campo("numero"));
  Perguntas.ParamByName(QStringLiteral("venda"))->SetAsString(vazio ? QStringLiteral("-1") : campo("id_venda"));
  Perguntas.ParamByName(QStringLiteral("documento"))->SetAsString(campo("documento"));
  Perguntas.Open();
  MostraColunasRegistro(&Perguntas, DbgPerguntas, {{"recno", "Pergunta", 70}, {"resposta", "Resposta", 70}});
  FormataTituloGrade(DbgPerguntas, Variaveis->CorSolida.Color, Variaveis->CorSolida.FontColor, -1);
  ScrolPergunta();
  // The remark memo belongs to the document: its row's remark, kept across the
  // moves between its questions.
  const qint64 doc = vazio ? 0 : Pesquisa.FieldByName(QStringLiteral("recno"))->AsLargeInt();
  // A remark stored from this screen wins over the list's value, since the document list is not
  // read again after the write.
  obsLida_ = vazio ? QString() : obsGravadas_.value(doc, campo("observacao"));
  DbObs->setPlainText(obsLida_);
  obsMostrada_ = DbObs->toPlainText();
  // ScrolPergunta has just decided whether the memo is enabled, so it must run before this line. A
  // concluded document, or one without questions, leaves 0 here and its memo is not stored.
  obsRecno_ = DbObs->isEnabled() ? doc : 0;
}

// Copies the question row the list stands on, as it was read, for the later check and write.
// Perguntas must not be empty; both callers test that first. A null conclusion date leaves
// Conclusao at its default.
pesquisa::PerguntaLida TFrmKvPesquisa::perguntaAtual() const {
  pesquisa::PerguntaLida lida;
  lida.Recno = Perguntas.FieldByName(QStringLiteral("recno"))->AsLargeInt();
  lida.Resposta = Perguntas.FieldByName(QStringLiteral("resposta"))->AsString();
  lida.Observacao = Perguntas.FieldByName(QStringLiteral("observacao"))->AsString();
  lida.IdExecutor = Perguntas.FieldByName(QStringLiteral("id_executor"))->AsLargeInt();
  if (TField* f = Perguntas.FieldByName(QStringLiteral("dataconclusao")); !f->IsNull())
    lida.Conclusao = f->Value().toDate();
  return lida;
}

// The answer typed into the question just left goes into that question's row
// as typed, without a conclusion date or answering user; the list then reads
// it again and stays on the question chosen.
void TFrmKvPesquisa::guardaRespostaDeixada() {
  const pesquisa::PerguntaLida deixada = mostrada_;
  // Cleared before anything is written, because the Refresh below can scroll the list and come
  // back here through ScrolPergunta; the second pass then finds Recno 0 and returns.
  mostrada_ = {};
  if (deixada.Recno == 0 || Perguntas.IsEmpty() ||
      Perguntas.FieldByName(QStringLiteral("recno"))->AsLargeInt() == deixada.Recno)
    return;
  const QString digitada = EdResposta->text().trimmed().toUpper();
  // The typed answer is trimmed and put in upper case before the comparison, so "s" typed over a
  // stored "S" counts as no change.
  if (digitada == deixada.Resposta.trimmed()) return;
  const QString recusa = pesquisa::GuardaRespostaDigitada(&KvDb->Rede, deixada, digitada);
  if (!recusa.isEmpty()) avisoPesquisa(recusa);
  // Read again after a refusal too, so the list shows what is really stored.
  Perguntas.Refresh();
}

void TFrmKvPesquisa::ScrolPergunta() {
  // The answer field still holds the text for the question just left; it is stored before the
  // lines below replace it.
  guardaRespostaDeixada();
  const bool vazio = Pesquisa.IsEmpty();
  const bool concluida =
      !vazio && !Pesquisa.FieldByName(QStringLiteral("dataconclusao"))->AsString().trimmed().isEmpty();
  concluidaSelecionada_ = concluida;
  // Answering needs a document that is not concluded and a question to answer. Without both, the
  // panel, the button and the fields are disabled.
  const bool aberta = !vazio && !Perguntas.IsEmpty() && !concluida;
  for (QWidget* w : {static_cast<QWidget*>(PnResposta), static_cast<QWidget*>(BtPesquisaConcluir),
                     static_cast<QWidget*>(EdResposta), static_cast<QWidget*>(DbObs)})
    w->setEnabled(aberta);
  EdResposta->setReadOnly(!aberta);
  DbObs->setReadOnly(!aberta);
  LbResposta->setText(!vazio && Pesquisa.FieldByName(QStringLiteral("tipo"))->AsString() == u"sim ou não"
                          ? QStringLiteral(" Responda (S ou N) ")
                          : QStringLiteral(" Nota de 1 a 9 "));
  const bool temPergunta = !Perguntas.IsEmpty();
  // The stored answer is shown for a concluded document as well; it just cannot be edited.
  EdResposta->setText(temPergunta ? Perguntas.FieldByName(QStringLiteral("resposta"))->AsString() : QString());
  // Taken last and only while answering is open, so text in a locked field is not mistaken for a
  // typed answer when the selection moves.
  mostrada_ = aberta ? perguntaAtual() : pesquisa::PerguntaLida{};
}

void TFrmKvPesquisa::foca(const QString& Nome) {
  // The name comes from the rules as text; one that matches no control leaves the focus where it
  // is.
  if (QWidget* w = findChild<QWidget*>(Nome)) w->setFocus();
}

void TFrmKvPesquisa::BtGerarPesquisaClick() {
  pesquisa::PedidoPesquisa p;
  p.Modelo = EdModeloPesquisa->currentText().trimmed();
  p.Empresa = EmpresaLocal;
  p.Venda = CkVenda->isChecked();
  p.Pedido = CkPedido->isChecked();
  p.Os = CkOs->isChecked();
  // As shown: text() drops the mask's blanks, and "1 /12/2026" became the 1st.
  p.Inicio = DataDoCampo(EdInicioVenda);
  p.Fim = DataDoCampo(EdFimVenda);
  p.Hoje = hojePesquisa();
  p.IdCriador = IdVendedorLogado.toLongLong();
  p.Maquina = SessaoDoPrograma().Maquina;
  const pesquisa::ResultadoPesquisa r = pesquisa::GeraPesquisa(&KvDb->Rede, p);
  // A survey number in the result means a survey was generated: the panel closes and the lists are
  // reloaded before the message. Without a number the panel stays open with what was typed.
  if (!r.Numero.isEmpty()) {
    PnInclusao->setVisible(false);
    abreGrupos();
  }
  avisoPesquisa(r.Mensagem);
  // The focus is set after the message has been shown; when the rules name no control it goes to
  // the list of survey numbers.
  foca(r.Foco.isEmpty() ? QStringLiteral("DbgPesquisaGrupo") : r.Foco);
}

void TFrmKvPesquisa::BtPesquisaConcluirClick() {
  // The button's state is tested again because this method is public and can be called without a
  // click.
  if (Pesquisa.IsEmpty() || Perguntas.IsEmpty() || !BtPesquisaConcluir->isEnabled()) return;
  const QString resposta = EdResposta->text().trimmed().toUpper();
  const QString recusa = pesquisa::ConfereResposta(Pesquisa.FieldByName(QStringLiteral("tipo"))->AsString(), resposta);
  if (!recusa.isEmpty()) {
    avisoPesquisa(recusa);
    EdResposta->setFocus();
    return;
  }
  // The question as the list read it goes along with the new answer, so the store has the earlier
  // state to compare with.
  const pesquisa::PerguntaLida lida = perguntaAtual();
  const QString observacao = DbObs->toPlainText();
  const QString recusaGravacao = pesquisa::ConcluiPergunta(&KvDb->Rede, lida, resposta, observacao,
                                                           IdVendedorLogado.toLongLong(), hojePesquisa());
  // The answer stored the remark in its row: when that row is the document's,
  // the memo's remark is now the one stored there, which the remark typed on
  // after it is checked against (not another workstation's change).
  if (recusaGravacao.isEmpty() && obsRecno_ != 0 && lida.Recno == obsRecno_) {
    obsLida_ = obsMostrada_ = observacao;
    obsGravadas_.insert(obsRecno_, observacao);
  }
  // Refused, the list is read again and shows the answer stored there; either
  // way the answer field's text was handled here, not left to be stored.
  if (!recusaGravacao.isEmpty()) avisoPesquisa(recusaGravacao);
  mostrada_ = {};
  Perguntas.Refresh();
  Perguntas.First();
  // First does not scroll when the list already stands on its first row, so the fields are
  // refreshed by this direct call.
  ScrolPergunta();
}

void AbrePesquisaSatisfacao() {
  if (FormularioAbertoNome(QStringLiteral("FrmKvPesquisa"), wsMaximized, true)) return;
  (new TFrmKvPesquisa())->ShowModal();
}
