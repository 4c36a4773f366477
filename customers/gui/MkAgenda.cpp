#include "customers/gui/MkAgenda.h"

#include <QHeaderView>
#include <QTableWidgetItem>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "customers/RegistroSql.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvCor.h"
#include "platform/gui/KvControles.h"

namespace {

TZConnection* redeAgenda() { return &KvDb->Rede; }

QDateTime leMomentoAgenda(const QString& Texto) {
  const QString t = Texto.trimmed();
  QDateTime d = QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  if (!d.isValid()) d = QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy HH:mm"));
  return d;
}

QString textoMomentoAgenda(const QDateTime& d) {
  return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
}

TAgendaVisita* agendaAberta = nullptr;

}  // namespace

TAgendaVisita::TAgendaVisita(QWidget* owner) : TForm(owner, QStringLiteral("AgendaVisita")) {
  setupUi(this);
  KeyPreview = true;
  EnterMudaCampo = false;
  PnDados->hide();
  DbgAgenda->setColumnCount(9);
  DbgAgenda->verticalHeader()->hide();
  Medico = TipoClinica == QStringLiteral("Médica");
  OnClose = [this](QObject*, TCloseAction& Acao) {
    Acao = caFree;
    if (agendaAberta == this) agendaAberta = nullptr;
  };
  OnKeyPress = [this](QObject*, QChar& Key) {
    if (Key == QChar(27)) {
      Key = QChar();
      Close();
    }
  };
  connect(BtMontar, &QPushButton::clicked, this, kv::protegido([this](bool) { BtMontarClick(); }));
  connect(BtSaida, &QPushButton::clicked, this, kv::protegido([this](bool) { Close(); }));
  connect(BtIncluirAgenda, &QPushButton::clicked, this, kv::protegido([this](bool) {
            if (!SemanaMontada) BtMontarClick();
            AbrePainel(-1, DbgAgenda->currentColumn(), false);
          }));
  connect(DbgAgenda, &QTableWidget::cellDoubleClicked, this,
          kv::protegido([this](int l, int c) { AbrePainel(l, c, true); }));
  connect(DbgAgenda->horizontalHeader(), &QHeaderView::sectionClicked, this,
          kv::protegido([this](int c) { DbgAgendaTitleClick(c); }));
  connect(SigaDados, &QPushButton::clicked, this, kv::protegido([this](bool) { SigaDadosClick(false); }));
  connect(IncluirNovo, &QPushButton::clicked, this, kv::protegido([this](bool) { SigaDadosClick(true); }));
  connect(SaidaDados, &QPushButton::clicked, this, kv::protegido([this](bool) { SaidaDadosClick(); }));
  connect(BtConfirmado, &QPushButton::clicked, this, kv::protegido([this](bool) { BtConfirmadoClick(); }));
  connect(BtExcluir, &QPushButton::clicked, this, kv::protegido([this](bool) { BtExcluirClick(); }));
  kv::Eventos(DbDataConclusao)->OnDblClick = [this](QObject*) { DbDataConclusaoDblClick(); };
  if (Medico) {
    LbFimConsulta->setText(QStringLiteral("Fim consulta ( Duplo click )"));
    PgDados->setTabText(2, QStringLiteral("Receituário"));
    PgDados->setTabText(1, QStringLiteral("Objetivo"));
    LbCliente->setText(QStringLiteral("Digite nome do paciente + (Enter)"));
    LbClientePotencial->setText(QStringLiteral("Digite nome do paciente potencial + (Enter)"));
    LbDadFuncionario->setText(QStringLiteral("Médico"));
    LbVendedor->setText(QStringLiteral("Médico"));
    LbSetor->setText(QStringLiteral("Especialidade"));
    setWindowTitle(QStringLiteral(" Marcação Consulta"));
  }
}

TAgendaVisita::~TAgendaVisita() {
  if (agendaAberta == this) agendaAberta = nullptr;
}

QString TAgendaVisita::login() const { return ApelidoLogado; }

void TAgendaVisita::AgendaExecutar(const QString& Vendedor) {
  CbVendedor->clear();
  CbVendedor->addItems(VendedoresDaAgenda(redeAgenda(), Medico));
  CbVendedor->setCurrentIndex(CbVendedor->findText(Vendedor));
  CbSetor->clear();
  CbSetor->addItem(QString());
  TZQuery q(redeAgenda());
  q.SQL.SetText(QStringLiteral("select distinct setor from vendedor where (demissao='' or demissao is null)") +
                (Medico ? QStringLiteral(" and tipo='Medico'") : QString()) + QStringLiteral(" order by setor"));
  if (AbreConsulta(&q, redeAgenda(), q.SQL.Text()))
    for (q.First(); !q.Eof(); q.Next())
      if (!q.Fields(0)->AsString().isEmpty()) CbSetor->addItem(q.Fields(0)->AsString());
  DataInicial->setText(AgoraServidor().DataTexto);
  const bool jaVisivel = isVisible();
  Show();
  if (jaVisivel) return;
  SetWindowState(wsMaximized);
  if (!CbVendedor->currentText().isEmpty()) BtMontarClick();
}

void TAgendaVisita::BtMontarClick() {
  const QDate dia = QDate::fromString(DataInicial->text(), QStringLiteral("dd/MM/yyyy"));
  Semana = MontaSemanaAgenda(redeAgenda(), dia.isValid() ? dia : QDate::fromString(AgoraServidor().DataTexto, "dd/MM/yyyy"),
                             CbVendedor->currentText(), CbSetor->currentText(), Medico);
  SemanaMontada = true;
  OrdenaSemanaAgenda(Semana, ColunaOrdenada);
  mostraSemana();
}

void TAgendaVisita::mostraSemana() {
  QStringList titulos{Medico ? QStringLiteral("Médico") : QStringLiteral("Vendedor / Funcionário"),
                      QStringLiteral("Hora")};
  for (int d = 0; d < 7; ++d) titulos << Semana.TituloDia(d);
  DbgAgenda->setHorizontalHeaderLabels(titulos);
  DbgAgenda->setRowCount(int(Semana.Linhas.size()));
  for (int l = 0; l < Semana.Linhas.size(); ++l) {
    const LinhaSemanaAgenda& linha = Semana.Linhas[l];
    for (int c = 0; c < 9; ++c) {
      const QString texto = c == 0   ? linha.Vendedor
                            : c == 1 ? (linha.Inicio.isValid() ? linha.Inicio.toString(QStringLiteral("HH:mm")) : QString())
                                     : linha.Dias[c - 2].Cliente;
      auto* item = new QTableWidgetItem(texto);
      const CorCelulaAgenda cor = CorDaCelulaAgenda(l, c, linha, false);
      item->setBackground(QColor::fromRgb(cor.Fundo));
      item->setForeground(QColor::fromRgb(cor.Texto));
      if (c == 1) item->setTextAlignment(Qt::AlignCenter);
      DbgAgenda->setItem(l, c, item);
    }
  }
  DbgAgenda->resizeColumnsToContents();
}

void TAgendaVisita::DbgAgendaTitleClick(int Coluna) {
  ColunaOrdenada = Coluna;
  OrdenaSemanaAgenda(Semana, Coluna);
  mostraSemana();
}

void TAgendaVisita::AbrePainel(int Linha, int Coluna, bool DaGrade) {
  PgDados->setCurrentIndex(0);
  const bool colunaDia = Coluna >= 2 && Coluna <= 8;
  const QDate dia = Semana.Segunda.addDays(colunaDia ? Coluna - 2 : 0);
  IncluirNovo->setEnabled(false);
  BtConfirmado->setEnabled(false);
  BtExcluir->setEnabled(false);
  Marcou->clear();
  Confirmou->clear();
  EdCliente->clear();
  EdClientePotencial->clear();
  if (DaGrade && !colunaDia) return;
  const LinhaSemanaAgenda* linha = Linha >= 0 && Linha < Semana.Linhas.size() ? &Semana.Linhas[Linha] : nullptr;
  const CelulaAgenda* celula = DaGrade && linha ? &linha->Dias[Coluna - 2] : nullptr;
  Edicao = {};
  if (celula && !celula->Cliente.isEmpty()) {
    Alteracao = true;
    PnTitulo->setText(Medico ? QStringLiteral("  Alteração de Consulta") : QStringLiteral("  Alteração de Visita"));
    BtExcluir->setEnabled(TemDireito(QStringLiteral("agendavisitaexcluir")));
    IncluirNovo->setEnabled(true);
    BtConfirmado->setEnabled(true);
    const QStringList a = LinhaSql(
        redeAgenda(),
        QStringLiteral("select recno,fantasia,vendedor,contato,valor,datainicio,datafim,vendagerada,conclusao,local,"
                       "observacao,quemmarcou,datahoramarcou,quemconfirmou,datahoraconfirmado from agenda where "
                       "recno=:r"),
        {{QStringLiteral("r"), celula->Recno}});
    Edicao.Recno = a.value(0).toLongLong();
    Edicao.Cliente = a.value(1);
    Edicao.Vendedor = a.value(2);
    Edicao.Contato = a.value(3);
    Edicao.Valor = Currency(a.value(4).toDouble());
    Edicao.Inicio = QDateTime::fromString(a.value(5), Qt::ISODate);
    if (!Edicao.Inicio.isValid()) Edicao.Inicio = QDateTime::fromString(a.value(5), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    Edicao.Fim = QDateTime::fromString(a.value(6), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    Edicao.Documento = a.value(7);
    Edicao.Conclusao = a.value(8);
    Edicao.Local = a.value(9);
    Edicao.Observacao = a.value(10);
    if (!a.value(12).isEmpty()) Marcou->setText(a.value(12) + u' ' + a.value(11));
    if (!a.value(14).isEmpty()) Confirmou->setText(a.value(14) + u' ' + a.value(13));
    const bool cliente = !PrimeiroValorSql(redeAgenda(), QStringLiteral("select recno from cliente where fantasia=:f"),
                                           {{QStringLiteral("f"), Edicao.Cliente}})
                              .isEmpty();
    (cliente ? EdCliente : EdClientePotencial)->setText(Edicao.Cliente);
  } else {
    Alteracao = false;
    PnTitulo->setText(Medico ? QStringLiteral("  Inclusão de Consulta") : QStringLiteral("  Inclusão de agenda"));
    Edicao.Vendedor = DaGrade && linha ? linha->Vendedor : QString();
    Edicao.Inicio = QDateTime(dia, QTime::fromString(AgoraServidor().DataHoraTexto.right(8), QStringLiteral("HH:mm:ss")));
  }
  EdVendedor->setText(Edicao.Vendedor);
  DbHoraInicio->setText(textoMomentoAgenda(Edicao.Inicio));
  DbDataConclusao->setText(textoMomentoAgenda(Edicao.Fim));
  DbDocumento->setText(Edicao.Documento);
  DbDocumento->setReadOnly(!TemDireito(QStringLiteral("agendavisitaalteradoc")));
  DbValor->setText(Edicao.Valor == Currency() ? QString() : QString::number(double(Edicao.Valor), 'f', 2).replace(u'.', u','));
  DbContato->setText(Edicao.Contato);
  DbLocal->setText(Edicao.Local);
  EdObservacao->setPlainText(Edicao.Observacao);
  DbConclusao->setPlainText(Edicao.Conclusao);
  const bool concluida = Alteracao && Edicao.Fim.isValid();
  for (QWidget* c : std::initializer_list<QWidget*>{EdCliente, EdClientePotencial, EdVendedor, DbHoraInicio,
                                                    DbDataConclusao, DbDocumento, DbValor, DbContato, DbLocal,
                                                    EdObservacao, DbConclusao})
    c->setEnabled(!concluida);
  PnDados->show();
  (Alteracao ? static_cast<QWidget*>(DbDataConclusao) : EdCliente)->setFocus();
  if (Alteracao && concluida) SigaDados->setFocus();
}

Agendamento TAgendaVisita::lePainel() const {
  Agendamento a = Edicao;
  a.Cliente = !EdCliente->text().trimmed().isEmpty() ? EdCliente->text().trimmed() : EdClientePotencial->text().trimmed();
  a.Vendedor = EdVendedor->text().trimmed();
  a.Contato = DbContato->text();
  // The value is checked before the save (SigaDadosClick); blank is no value.
  const NumeroDigitado v = LeNumeroDigitado(DbValor->text().trimmed());
  a.Valor = v.Valido ? Currency(v.Valor) : Currency();
  a.Inicio = leMomentoAgenda(DbHoraInicio->text());
  a.Fim = leMomentoAgenda(DbDataConclusao->text());
  a.Documento = DbDocumento->text().trimmed();
  a.Local = DbLocal->text();
  a.Observacao = EdObservacao->toPlainText();
  a.Conclusao = DbConclusao->toPlainText();
  return a;
}

void TAgendaVisita::SigaDadosClick(bool IncluirNovoHorario) {
  if (const QString valor = DbValor->text().trimmed(); !valor.isEmpty()) {
    const NumeroDigitado n = LeNumeroDigitado(valor);
    if (!n.Valido) {
      PgDados->setCurrentWidget(PgComplemento);
      MostraMensagem(TextoNumeroRecusado(QStringLiteral("Valor"), n), QStringLiteral("Atenção"), QStringLiteral("OK"), 0,
                     clRed, 0, 0, DbValor);
      return;
    }
  }
  const Agendamento a = lePainel();
  const ModoGravacaoAgenda modo = IncluirNovoHorario ? ModoGravacaoAgenda::IncluirNovo
                                  : Alteracao        ? ModoGravacaoAgenda::Alteracao
                                                     : ModoGravacaoAgenda::Inclusao;
  const ResultadoAgenda r = GravaAgendamento(
      redeAgenda(), a, modo, {login(), TemDireito(QStringLiteral("agendavisitaincluir")), EmpresaLocal},
      [](const QString& t) {
        return MostraMensagem(t, QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clBlack, 0, 0) ==
               QStringLiteral("SIM");
      });
  if (!r.Gravado) {
    if (!r.Recusa.Pagina.isEmpty())
      for (int i = 0; i < PgDados->count(); ++i)
        if (PgDados->tabText(i) == r.Recusa.Pagina) PgDados->setCurrentIndex(i);
    QWidget* foco = r.Recusa.Foco.isEmpty() ? nullptr : findChild<QWidget*>(r.Recusa.Foco);
    if (r.Recusa.Recusou())
      MostraMensagem(r.Recusa.Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, foco);
    else if (!r.Erro.isEmpty())
      MostraMensagem(login() + QStringLiteral(", não foi possível gravar o agendamento: ") + r.Erro,
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    if (foco) foco->setFocus();
    return;
  }
  BtMontarClick();
  SaidaDadosClick();
}

bool TAgendaVisita::direitoAlterar() {
  if (!Alteracao || TemDireito(QStringLiteral("agendavisitaalterar"))) return true;
  MostraMensagem(login() + QStringLiteral(" você não tem direito a alterar Agendanento !!!"), QStringLiteral("Atenção"),
                 QStringLiteral("OK"), 0, clRed, 0, 0, DbHoraInicio);
  DbHoraInicio->setFocus();
  return false;
}

void TAgendaVisita::BtConfirmadoClick() {
  if (!direitoAlterar()) return;
  QString erro;
  if (!ConfirmaAgendamento(redeAgenda(), Edicao.Recno, Edicao.Documento, login(), &erro)) {
    MostraMensagem(login() + QStringLiteral(", não foi possível confirmar: ") + erro, QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  SaidaDadosClick();
}

void TAgendaVisita::DbDataConclusaoDblClick() {
  if (!direitoAlterar()) return;
  DbDataConclusao->setText(AgoraServidor().DataHoraTexto.left(16));
}

void TAgendaVisita::BtExcluirClick() {
  if (MostraMensagem(login() + QStringLiteral(", tem certeza que deseja cancelar o Agendamento de [") + Edicao.Cliente +
                         QStringLiteral("] ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clBlack, 0, 0) != QStringLiteral("SIM"))
    return;
  QString erro;
  const QString texto = ExcluiAgendamento(redeAgenda(), Edicao.Recno, Edicao.Cliente, Edicao.Documento, login(), &erro);
  MostraMensagem(texto.isEmpty() ? login() + QStringLiteral(", não foi possível excluir: ") + erro : texto,
                 QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  BtMontarClick();
  SaidaDadosClick();
}

void TAgendaVisita::SaidaDadosClick() {
  PnDados->hide();
  DbgAgenda->setFocus();
}

void AbreAgendaVisita(const QString& Vendedor) {
  if (!agendaAberta) agendaAberta = new TAgendaVisita;
  agendaAberta->AgendaExecutar(Vendedor);
  agendaAberta->activateWindow();
}
