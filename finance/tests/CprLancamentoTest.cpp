// The rules of an entry against the test server, through the data module as
// the accounts screen drives it: the posting rules in the order they run, the
// field rules and edit guards, the deletion, the automatic apportionment, the
// commands of the detail panel and the grid, the difference, and a save that
// fails at any of its statements or meets another workstation's.
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <random>
#include <thread>

#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "finance/BoletoBancarioRegras.h"
#include "finance/tests/CprContasTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "platform/KvAbort.h"
#include "platform/KvDialogo.h"
#include "tests/support/KvDireitosTeste.h"

namespace kvtest {
namespace {

using kv::teste::RoteiroDialogos;

const QString kDica = QStringLiteral("você pode definir em [Utilitários + Config] se esse campo deve continuar sendo "
                                     "obrigatório.");

class CprLancamento : public CprContasTeste {
protected:
  void SetUp() override {
    CprContasTeste::SetUp();
    cadastros();
    kvtest::DireitosDoLogado() << QStringList{"cprmudavalorpagar",    "cprmudavalorpago",    "cprmudavalorreceber",
                                            "cprmudavalorrecebido", "cpralterarconciliado", "cprexcluirconciliado",
                                            "cpralterarreceberboleto", "cpralterarrecebidoboleto",
                                            "cprpagamentoretroativopagar", "cprpagamentoretroativopago",
                                            "cprpagamentoretroativoreceber", "cprpagamentoretroativorecebido",
                                            "cprpagamentoretroativocompagar", "cprpagamentoretroativocompagas"};
    DefineEscolheEmpresa([](const QString&, const QString& Sugerida, const QString&, const QString&, const QString&,
                            QString& Escolhida) { Escolhida = Sugerida; });
    DefineLiberacaoSupervisor([this](const QString& Titulo, const QString& Direito, const QString& Mensagem, quint8, int,
                                     double, const QString&) {
      liberacoes << Titulo + u'|' + Direito + u'|' + Mensagem;
      if (durante) durante();
      return libera;
    });
  }
  void TearDown() override {
    m_.reset();
    CprContasTeste::TearDown();
  }
  static void semDireito(const char* Direito) { kvtest::DireitosDoLogado().removeAll(QLatin1String(Direito)); }

  // The module over the session of a screen opened now, with the list of Tipo
  // and the rules attached (or not: a post that writes the row as it stands).
  TCprArquivos& modulo(TipoConta Tipo, bool Regras = true) {
    m_.reset();
    s_ = std::make_unique<SessaoFinanceiro>(sessao());
    e_ = EstadoContas();
    m_ = std::make_unique<TCprArquivos>(*s_, e_, &tela);
    if (Regras) m_->LigaRegras();
    abre(Tipo);
    return *m_;
  }
  // The deletion of the current row refused with Recusa, from the button and
  // from the deletion itself.
  void exclusaoRecusada(const QString& Recusa) {
    p.roteiro.limpa();
    EXPECT_THROW(m_->ConfereExclusao(), EAbort);
    EXPECT_EQ(p.roteiro.textos(), QStringList{QStringLiteral("ANA, não é possível excluir: ") + Recusa});
    p.roteiro.limpa();
    EXPECT_THROW(m_->RecPag.Delete(), EAbort);
    ASSERT_FALSE(p.roteiro.textos().isEmpty());
    EXPECT_EQ(p.roteiro.textos().last(),
              QString(QStringLiteral("ANA, não foi possível excluir o lançamento, nada foi excluído !!!\r\n\r\n") + Recusa));
  }
  // An open entry P1 of 100 (kind Tipo, with Cliente) alone in recpag, read
  // in the list of Lista and made the current row.
  void leP1Aberto(TipoConta Lista, const char* Tipo, const char* Cliente) {
    p.executa("delete from recpag");
    p.executa(QStringLiteral("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datavencimento,"
                             "datapagamento,tipolancamento,empresa,clienteconta,conciliado) values "
                             "('%1','P1','%2',100,0,'2026-06-20',null,'NORMAL','LOJA','BANCO 1','NÃO')")
                  .arg(QLatin1String(Tipo), QLatin1String(Cliente)));
    modulo(Lista);
    ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("P1")));
  }
  void abre(TipoConta Tipo) {
    PreparaTipoConta(e_, *s_, Tipo, DadosDoTipoConta(Tipo).OrdemCampo);
    ValoresFiltroContas v;
    v.Especiais = ItensTipoEspecial().mid(0, 3);
    ASSERT_FALSE(m_->AplicaFiltro(v, QString()).Recusado());
    m_->AbrirContas(e_.OrdemLista);
  }
  // A new entry of the open list with the kind's defaults, due on Wednesday
  // 17/06/2026, of the amount given.
  void nova(double Previsto = 100) {
    tela.incluir = true;
    m_->Inclui();
    poe("VALORPREVISTO", Previsto);
    poe("DATAVENCIMENTO", QDate(2026, 6, 17));
    if (e_.Tipo == TipoConta::Receber || e_.Tipo == TipoConta::Recebido || e_.Tipo == TipoConta::Perdido)
      poe("Cliente", QStringLiteral("JOAO"));
    if (e_.Tipo == TipoConta::ComissaoPagar || e_.Tipo == TipoConta::ComissaoPaga) poe("Cliente", QStringLiteral("PEDRO"));
  }
  // A stored entry of the list, by its document, put into edit.
  void edita(const char* Documento) {
    ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QString::fromLatin1(Documento))) << Documento;
    m_->RecPag.Edit();
  }
  void poe(const char* Campo, const QVariant& Valor) {
    TField* f = m_->RecPag.FieldByName(QLatin1String(Campo));
    if (!Valor.isValid()) f->Clear();
    else f->SetValue(Valor);
  }
  // One column of the current entry changed and posted, the difference
  // question, if asked, answered "NÃO".
  void alteraPagamento(const char* Campo, const QVariant& Valor) {
    p.roteiro.responde(QStringLiteral("NÃO"));
    m_->RecPag.Edit();
    poe(Campo, Valor);
    m_->RecPag.Post();
  }
  // Typed into the field, through its rule.
  void digita(const char* Campo, const QString& Texto) { m_->RecPag.FieldByName(QLatin1String(Campo))->SetText(Texto); }
  QString campo(const char* Nome) const { return m_->RecPag.FieldByName(QLatin1String(Nome))->AsString(); }
  // The post; false when the rules refused it (the entry stays in edit).
  bool grava() {
    try {
      m_->RecPag.Post();
      return true;
    } catch (const EAbort&) {
      return false;
    }
  }
  bool editando() const { return m_->RecPag.State() == dsEdit || m_->RecPag.State() == dsInsert; }
  void cancela() {
    if (editando()) m_->RecPag.Cancel();
  }
  QString ultimo(const char* Coluna) const {
    return valor(QStringLiteral("select %1 from recpag order by recno desc limit 1").arg(QLatin1String(Coluna)));
  }
  // The details of the log rows of an operation (as the log keeps them).
  QStringList log(const char* Operacao) const {
    return linhas(QStringLiteral("select detalhe from lg062026 where operacao like '%1' order by recno")
                      .arg(QLatin1String(Operacao)));
  }
  int entradas() const { return valor(QStringLiteral("select count(*) from recpag")).toInt(); }
  // Only the two rows T1 (BANCO 1) and T2 (CAIXA) of a transfer of 100,00 paid on
  // 10/06/2026, both reconciled or not as Conciliado says.
  void parDeTransferencia(const char* Conciliado) {
    p.executa("delete from recpag");
    p.executa(QStringLiteral("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,"
                             "datavencimento,datapagamento,tipolancamento,empresa,clienteconta,documentoauxiliar,"
                             "conciliado) values "
                             "('3','T1','LOJA',100,100,'2026-06-10','2026-06-10','2026-06-10','NORMAL','LOJA',"
                             "'BANCO 1','DOC-00001/a0','%1'),"
                             "('4','T2','LOJA',100,100,'2026-06-10','2026-06-10','2026-06-10','NORMAL','LOJA',"
                             "'CAIXA','DOC-00001/a0','%1')")
                  .arg(QString::fromUtf8(Conciliado)));
  }
  // The repeated-number question about the entry Outro.
  static QString perguntaDuplicar(const QString& Outro) {
    return "ANA, Chq / Crt / Bol / Banco / Agência já existe no registro [" + Outro + "] deseja duplicar ?";
  }
  // The one duplication of Numero with the entry Outro logged.
  void duplicacaoLogada(const QString& Numero, const QString& Outro) const {
    ASSERT_EQ(log("duplica%").size(), 1);
    EXPECT_TRUE(log("duplica%")[0].endsWith("Número de Documento:" + Numero +
                                            ", foi autorizado pelo operador duplicação com o documento registro "
                                            "número:" + Outro));
  }
  // The difference panel sending the difference to an open payable of GERAL /
  // DIVERSOS due on 25/06/2026.
  // DOC-1 alone in recpag: 100,00 of FORNECEDOR X due 17/06/2026, of kind
  // Tipo, paid Real (on Pago, an SQL date or null), no stamp in anexado.
  void soDoc1(const char* Tipo, const char* Real, const char* Pago) {
    p.executa("delete from recpag");
    p.executa(QStringLiteral("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,"
                             "datavencimento,datapagamento,tipolancamento,empresa,clienteconta,conciliado,custoprincipal,"
                             "custosecundario,formapagamento,anexado) values ('%1','DOC-1','FORNECEDOR X',100,%2,"
                             "'2026-06-01','2026-06-17',%3,'NORMAL','LOJA','BANCO 1','NÃO','DESPESAS','ALUGUEL',"
                             "'BOLETO','')")
                  .arg(QLatin1String(Tipo), QLatin1String(Real), QLatin1String(Pago)));
  }
  static PainelDiferenca painelAPagar() {
    PainelDiferenca a;
    a.Opcao = OpcaoDiferenca::Pagar;
    a.Principal = QStringLiteral("GERAL");
    a.Secundario = QStringLiteral("DIVERSOS");
    a.TipoLancamento = QStringLiteral("NORMAL");
    a.Vencimento = QDate(2026, 6, 25);
    return a;
  }

  TelaContasTeste tela;
  std::unique_ptr<SessaoFinanceiro> s_;
  EstadoContas e_;
  std::unique_ptr<TCprArquivos> m_;
  QStringList liberacoes;
  bool libera = false;
  std::function<void()> durante;  // what happens while the supervisor releases
  GuardaGlobal escolhe_ = GuardaGlobal::servico([] { return AberturaEscolheEmpresa(); }, DefineEscolheEmpresa);
  GuardaGlobal libera_ = GuardaGlobal::servico([] { return AberturaLiberacao(); },
                                               [](AberturaLiberacao a) { DefineLiberacaoSupervisor(std::move(a)); });
};

// ---- The posting rules

TEST_F(CprLancamento, NovaEntradaGravaComCarimbosNumeroELog) {
  modulo(TipoConta::Pagar);
  nova(250.5);
  poe("Documento", QStringLiteral("NF 77"));
  ASSERT_TRUE(grava());
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'\n').toStdString();
  const QString recno = ultimo("recno");
  EXPECT_EQ(valor("select concat(tipo,'|',operador,'|',datahoraatualizado,'|',id_recpag,'|',round(valororiginal,2),'|',"
                  "datacompetencia,'|',cliente,'|',tipolancamento) from recpag where recno=" +
                  recno),
            "1|ANA|2026-06-15 10:00:00|" + recno + "|250.50|2026-06-17|FORNECEDOR X|NORMAL");
  // The dataset holds the row as stored, with its key.
  EXPECT_EQ(campo("recno"), recno);
  EXPECT_EQ(campo("id_recpag"), recno);
  EXPECT_EQ(m_->RecPag.State(), dsBrowse);
  EXPECT_EQ(tela.status.value(0), QStringLiteral("Gravado"));
  EXPECT_EQ(tela.legenda, QStringLiteral("Contas a Pagar => 1 Eventos ( R$ 250,50 )"));
  ASSERT_EQ(log("inclus%").size(), 1);
  EXPECT_TRUE(log("inclus%")[0].endsWith(QStringLiteral("Cli/For=FORNECEDOR X\r\nDocumento=NF 77\r\nVencimento=17/06/2026\r\n"
                                                        "Valor Previsto=250,50\r\nHistórico DESPESAS")))
      << log("inclus%")[0].toStdString();
  // An edit writes the columns changed, logs them and stamps the row again.
  p.executa("update recpag set operador='BETO',anexado='Z' where recno=" + recno);
  m_->RecPag.Edit();
  poe("historico", QStringLiteral("Aluguel de junho"));
  ASSERT_TRUE(grava());
  EXPECT_EQ(valor("select concat(historico,'|',operador,'|',anexado) from recpag where recno=" + recno),
            "Aluguel de junho|ANA|Z");  // the mark set elsewhere is kept
  ASSERT_EQ(log("altera%").size(), 1);
  EXPECT_TRUE(log("altera%")[0].contains(QStringLiteral("Campo [historico] (DESPESAS) ==>  (Aluguel de junho)")));
  // The notice of a plan entered before its centre goes once the entry is saved
  // with its centre.
  tela.EscreveStatus(3, AvisoCentroAntesDoPlano());
  m_->RecPag.Edit();
  poe("historico", QStringLiteral("Aluguel de julho"));
  ASSERT_TRUE(grava());
  EXPECT_EQ(tela.status.value(3), QString());
}

TEST_F(CprLancamento, AnosDasDatasERecusaNaColuna) {
  modulo(TipoConta::Pagar);
  nova();
  poe("DATADOCUMENTO", QDate(1949, 12, 31));
  EXPECT_FALSE(grava());
  EXPECT_EQ(p.roteiro.textos(), QStringList{QStringLiteral("ANA, Ano [1949] da data de emissão incorreto !!! ")});
  EXPECT_EQ(tela.colunas, QStringList{QStringLiteral("DATADOCUMENTO")});
  EXPECT_EQ(m_->RecPag.State(), dsInsert);
  poe("DATADOCUMENTO", QDate(1950, 1, 1));
  EXPECT_TRUE(grava());
  EXPECT_EQ(ultimo("datadocumento"), QStringLiteral("1950-01-01"));
}

TEST_F(CprLancamento, PagamentoRetroativoPorTipoDaLinhaComDireitoOuLiberacao) {
  struct Caso {
    TipoConta lista;
    const char* direito;
    int dias;
    bool temDireito, libera;
    bool pedeLiberacao, grava;
  };
  const Caso casos[] = {
      {TipoConta::Pagar, "cprpagamentoretroativopagar", 5, false, false, false, true},
      {TipoConta::Pagar, "cprpagamentoretroativopagar", 6, true, false, false, true},
      {TipoConta::Pagar, "cprpagamentoretroativopagar", 6, false, false, true, false},
      {TipoConta::Pagar, "cprpagamentoretroativopagar", 6, false, true, true, true},
      {TipoConta::Pagas, "cprpagamentoretroativopago", 6, false, true, true, true},
      {TipoConta::Receber, "cprpagamentoretroativoreceber", 6, false, false, true, false},
      {TipoConta::Recebido, "cprpagamentoretroativorecebido", 6, true, false, false, true},
      {TipoConta::ComissaoPagar, "cprpagamentoretroativocompagar", 6, false, true, true, true},
      {TipoConta::ComissaoPaga, "cprpagamentoretroativocompagas", 5, false, false, false, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(CodigoTipo(c.lista)) + " " + c.direito + " " + std::to_string(c.dias));
    kvtest::DireitosDoLogado().removeAll(QLatin1String(c.direito));
    if (c.temDireito) kvtest::DireitosDoLogado() << QLatin1String(c.direito);
    liberacoes.clear();
    libera = c.libera;
    modulo(c.lista);
    nova();
    poe("DATAPAGAMENTO", QDate(2026, 6, 15).addDays(-c.dias));
    poe("VALORREAL", 100);
    EXPECT_EQ(grava(), c.grava);
    ASSERT_EQ(liberacoes.size(), c.pedeLiberacao ? 1 : 0);
    if (c.pedeLiberacao) {
      EXPECT_TRUE(liberacoes[0].startsWith(QStringLiteral("Data Retroativa|") + QLatin1String(c.direito)));
    }
    cancela();
  }
}

TEST_F(CprLancamento, CamposObrigatoriosPelaConfiguracao) {
  struct Caso {
    TipoConta lista;
    const char* opcao;
    const char* campo;
    const char* mensagem;
    const char* foco;  // a control, or "coluna:" and the grid's column
  };
  const Caso casos[] = {
      {TipoConta::Pagar, "numerochequeobrigatoriop", "Numerodocumento", ", número do Cheque / Cartão / Banco em Branco !!! ", "ECheque"},
      {TipoConta::Receber, "NumeroChequeObrigatorioR", "Numerodocumento", ", número do Cheque / Cartão / Banco em Branco !!! ", "ECheque"},
      {TipoConta::Pagas, "historicoobrigatoriop", "historico", ", Histórico em Branco !!! ", "EHistorico"},
      {TipoConta::Recebido, "HistoricoObrigatorioR", "historico", ", Histórico em Branco !!! ", "EHistorico"},
      {TipoConta::ComissaoPagar, "contaobrigatoriop", "Clienteconta", ", Conta Corrente em Branco !!! ", "EContaCorrente"},
      {TipoConta::Receber, "ContaObrigatorioR", "Clienteconta", ", Conta Corrente em Branco !!! ", "EContaCorrente"},
      {TipoConta::Pagar, "formaobrigatoriop", "Formapagamento", ", Forma de Pagamento em Branco !!! ", "EformaPagamento"},
      {TipoConta::Recebido, "FormaObrigatorioR", "Formapagamento", ", Forma de Pagamento em Branco !!! ", "EformaPagamento"},
      {TipoConta::Pagar, "secundarioobrigap", "Custosecundario", ", Plano de Contas em Branco !!! ", "ECustoSecundario"},
      {TipoConta::Receber, "SecundarioObrigaR", "Custosecundario", ", Plano de Contas em Branco !!! ", "ECustoSecundario"},
      {TipoConta::Pagas, "principalobrigap", "CustoPrincipal", ". Centro de Resultado em Branco !!! ", "ECustoPrincipal"},
      {TipoConta::Receber, "PrincipalObrigaR", "CustoPrincipal", ". Centro de Resultado em Branco !!! ", "ECustoPrincipal"},
      {TipoConta::Pagar, "documentoobrigatoriop", "Documento", ", Documento em Branco !!! ", "coluna:Documento"},
      {TipoConta::Receber, "DocumentoObrigatorioR", "Documento", ", Documento em Branco !!! ", "coluna:Documento"},
      {TipoConta::Pagar, "clienteobrigatoriop", "Cliente", ", Nome do Fornecedor em Branco !!! ", "coluna:Cliente"},
      {TipoConta::Recebido, "ClienteObrigatorioR", "Cliente", ", Nome do Cliente em Branco !!! ", "coluna:Cliente"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.opcao);
    for (const bool ligada : {true, false}) {
      opcao(c.opcao, ligada);
      modulo(c.lista);
      p.roteiro.limpa();
      tela.focos_.clear();
      tela.colunas.clear();
      nova();
      poe(c.campo, QVariant());
      const bool gravou = grava();
      EXPECT_EQ(gravou, !ligada);
      if (ligada) {
        ASSERT_EQ(p.roteiro.textos().size(), 1);
        EXPECT_TRUE(p.roteiro.textos()[0].startsWith(QStringLiteral("ANA") + QString::fromUtf8(c.mensagem)))
            << p.roteiro.textos()[0].toStdString();
        const QString foco = QString::fromLatin1(c.foco);
        if (foco.startsWith(QLatin1String("coluna:"))) EXPECT_EQ(tela.colunas, QStringList{foco.mid(7)});
        else EXPECT_EQ(tela.focos_, QStringList{foco});
      }
      cancela();
      opcao(c.opcao, false);
    }
  }
}

// With the cheque number required, a receivable by slip on a collection account
// saves with the field blank (the slip draws its own number); a cash receivable
// on the same account, or a slip on an account that issues none, is still refused.
// Whether the form issues slips is the word of the entry's company's form (its
// own, else the form of no company), never another company's.
TEST_F(CprLancamento, BoletoNaContaDeCobrancaDispensaONumero) {
  p.executa("insert into conta (clienteconta,ativa,layoutboleto,layoutcnab) values ('BB COBRANCA','S','Padrão','240')");
  p.executa("update formapag set usarboleto='N' where descricao='DINHEIRO'");
  p.executa("insert into formapag (descricao,empresa,usarboleto) values ('CARNE','FILIAL','S'),('CARNE',null,'N'),"
            "('DUPLICATA',null,'N'),('DUPLICATA','LOJA','S')");
  opcao("NumeroChequeObrigatorioR", true);
  struct Caso {
    const char* conta;
    const char* forma;
    bool grava;
  };
  const Caso casos[] = {{"BB COBRANCA", "BOLETO", true},   {"BB COBRANCA", "DINHEIRO", false},
                       {"BANCO 1", "BOLETO", false},      {"BB COBRANCA", "CARNE", false},
                       {"BB COBRANCA", "DUPLICATA", true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.conta) + " " + c.forma);
    modulo(TipoConta::Receber);
    p.roteiro.limpa();
    nova();
    poe("Clienteconta", QString::fromUtf8(c.conta));
    poe("Formapagamento", QString::fromUtf8(c.forma));
    poe("Numerodocumento", QVariant());
    EXPECT_EQ(grava(), c.grava);
    if (!c.grava) {
      ASSERT_EQ(p.roteiro.textos().size(), 1);
      EXPECT_TRUE(p.roteiro.textos()[0].contains("número do Cheque / Cartão / Banco em Branco"))
          << p.roteiro.textos()[0].toStdString();
      cancela();
    }
  }
  opcao("NumeroChequeObrigatorioR", false);
}

TEST_F(CprLancamento, ContaFormaPlanoECentroDoContexto) {
  struct Caso {
    const char* nome;
    std::function<void()> poe;
    QStringList respostas;
    bool grava;
    const char* mensagem;  // the start of the first message (after the user's name); "" none
  };
  const Caso casos[] = {
      {"conta fechada", [this]() { poe("Clienteconta", QStringLiteral("XXX-XXX-XXX-XXX")); }, {}, false,
       ", Esse evento foi alterado para Conta Corrente Inexistente"},
      {"conta desconhecida", [this]() { poe("Clienteconta", QStringLiteral("BANCO 9")); }, {}, false,
       ", Conta Corrente não Cadastrada !!! você pode definir"},
      {"pago sem conta",
       [this]() {
         poe("Clienteconta", QVariant());
         poe("DATAPAGAMENTO", QDate(2026, 6, 15));
         poe("VALORREAL", 100);
       },
       {}, false, ", Conta Corrente de um evento concluído não pode ficar em Branco !!!"},
      {"forma sem direito", [this]() { poe("Formapagamento", QStringLiteral("PIX")); }, {}, false,
       ", Forma de Pagamento não Cadastrada !!! "},
      {"plano de crédito num pagar", [this]() { poe("Custosecundario", QStringLiteral("MERCADORIAS")); },
       {}, false, ", Plano de Contas ( MERCADORIAS ) esta cadastrado, porém para outro Contexto"},
      {"plano de ambos", [this]() { poe("Custosecundario", QStringLiteral("DIVERSOS")); }, {}, true, ""},
      {"plano desconhecido", [this]() { poe("Custosecundario", QStringLiteral("NADA")); }, {}, false,
       ", Plano de Contas não Cadastrado !!! "},
      {"centro de crédito num pagar", [this]() { poe("CustoPrincipal", QStringLiteral("VENDAS")); }, {}, false,
       ". Centro de Resultado ( VENDAS ) esta cadastrado, porém para outro Contexto"},
      {"centro desconhecido", [this]() { poe("CustoPrincipal", QStringLiteral("NADA")); }, {}, false,
       ". Centro de Resultado ( NADA ) não Encontrado, você pode definir na configuração"},
      {"par centro x plano ausente",
       [this]() { p.executa("insert into prisec (principal,secundario) values ('DESPESAS','DIVERSOS')"); }, {},
       false, ". Centro de Resultado x Plano de Contas não Cadastrado !!! "},
      {"par centro x plano presente",
       [this]() {
         p.executa("insert into prisec (principal,secundario) values ('DESPESAS','DIVERSOS')");
         poe("Custosecundario", QStringLiteral("DIVERSOS"));
       },
       {}, true, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from prisec");
    modulo(TipoConta::Pagar);
    p.roteiro.limpa();
    nova();
    c.poe();
    for (const QString& r : c.respostas) p.roteiro.responde(r);
    EXPECT_EQ(grava(), c.grava);
    if (*c.mensagem) {
      ASSERT_FALSE(p.roteiro.textos().isEmpty());
      EXPECT_TRUE(p.roteiro.textos()[0].startsWith(QStringLiteral("ANA") + QString::fromUtf8(c.mensagem)))
          << p.roteiro.textos()[0].toStdString();
    } else {
      EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'\n').toStdString();
    }
    cancela();
  }
  // The closed account also drops the pending changes.
  EXPECT_EQ(valor("select count(*) from recpag where clienteconta='XXX-XXX-XXX-XXX'"), QStringLiteral("0"));
  // A user who may register payment forms is asked; the form registered then passes,
  // one left unregistered refuses, and "NAO" takes the form as typed.
  p.executa("delete from prisec");
  kvtest::DireitosDoLogado() << QStringLiteral("cprincluirfpagamento");
  kvtest::DireitosDoLogado() << QStringLiteral("cprincluirprisec");
  modulo(TipoConta::Pagar);
  for (const char* resposta : {"SIM", "NAO"}) {
    p.roteiro.limpa();
    tela.tabelas.clear();
    nova();
    poe("Formapagamento", QStringLiteral("PIX"));
    p.roteiro.responde(QLatin1String(resposta));
    EXPECT_EQ(grava(), QByteArray(resposta) == "NAO") << resposta;
    EXPECT_EQ(p.roteiro.textos().value(0), QStringLiteral("ANA Forma Pagamento (PIX) não Encontrada. Deseja cadastrar ?"));
    EXPECT_EQ(tela.tabelas, QByteArray(resposta) == "SIM" ? QStringList{QStringLiteral("FormaPag")} : QStringList());
    cancela();
  }
  tela.aoCadastrar = [this] { p.executa("insert into formapag (descricao) values ('PIX2')"); };
  p.roteiro.limpa();
  nova();
  poe("Formapagamento", QStringLiteral("PIX2"));
  p.roteiro.responde(QStringLiteral("SIM"));
  EXPECT_TRUE(grava());
  tela.aoCadastrar = nullptr;
  // With the right to register pairs the refusal is silent, on the plan of accounts.
  p.executa("insert into prisec (principal,secundario) values ('DESPESAS','DIVERSOS')");
  p.roteiro.limpa();
  tela.focos_.clear();
  nova();
  EXPECT_FALSE(grava());
  EXPECT_TRUE(p.roteiro.textos().isEmpty());
  EXPECT_EQ(tela.focos_, QStringList{QStringLiteral("ECustoSecundario")});
}

TEST_F(CprLancamento, ValoresDatasConciliacaoEAnoDoVencimento) {
  struct Caso {
    const char* nome;
    std::function<void()> poe;
    QStringList respostas;
    bool grava;
    const char* mensagem;
    const char* confere;  // "coluna=valor" of the stored row
  };
  const Caso casos[] = {
      {"data sem valor pago",
       [this]() { poe("DATAPAGAMENTO", QDate(2026, 6, 15)); },
       {}, false, "ANA, Data Pagamento sem Valor Pago !!! ", ""},
      {"valor pago sem data", [this]() { poe("VALORREAL", 100); }, {}, false,
       "ANA, Valor Pago sem Data Pagamento !!! ", ""},
      {"conciliado sem valor", [this]() { poe("Conciliado", QStringLiteral("SIM")); }, {}, true, "",
       "conciliado=NÃO"},
      {"conciliado com valor sem data",
       [this]() {
         poe("Conciliado", QStringLiteral("SIM"));
         poe("VALORREAL", 100);
       },
       {}, true, "", "datapagamento=2026-06-15"},
      {"palavra de conciliação estranha", [this]() { poe("Conciliado", QStringLiteral("X")); }, {}, true, "",
       "conciliado=NÃO"},
      {"previsto negativo", [this]() { poe("VALORPREVISTO", -5); }, {}, false,
       "ANA, Valor Previsto Menor ou Igual a 0 !!! ", ""},
      {"pago negativo",
       [this]() {
         poe("DATAPAGAMENTO", QDate(2026, 6, 15));
         poe("VALORREAL", -5);
       },
       {}, false, "ANA, Valores Negativos não são Permitidos !!! ", ""},
      {"pagamento futuro recusado",
       [this]() {
         poe("DATAPAGAMENTO", QDate(2026, 6, 16));
         poe("VALORREAL", 100);
       },
       {"NAO"}, false, "ANA, a Data do Pagamento está maior que a data de hoje, isto está correto ?", ""},
      {"emissão vazia é hoje", [this]() { poe("DATADOCUMENTO", QVariant()); }, {}, true, "",
       "datadocumento=2026-06-15"},
      {"vencimento vazio", [this]() { poe("DATAVENCIMENTO", QVariant()); }, {}, false,
       "ANA, Data Vencimento em Branco !!! ", ""},
  };
  modulo(TipoConta::Pagar);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    p.roteiro.limpa();
    nova();
    c.poe();
    for (const QString& r : c.respostas) p.roteiro.responde(r);
    EXPECT_EQ(grava(), c.grava);
    if (*c.mensagem) EXPECT_EQ(p.roteiro.textos().value(0), QString::fromUtf8(c.mensagem));
    else EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'\n').toStdString();
    if (*c.confere) {
      const QString par = QString::fromUtf8(c.confere);
      EXPECT_EQ(ultimo(par.section(u'=', 0, 0).toLatin1().constData()), par.section(u'=', 1));
    }
    cancela();
  }
  // A due date of another year is asked outside January and December; "NAO" clears it.
  struct Mes {
    const char* hoje;
    bool pergunta;
  };
  for (const Mes& m : {Mes{"15/01/2026 10:00:00", false}, Mes{"15/02/2026 10:00:00", true}, Mes{"15/12/2026 10:00:00", false}}) {
    SCOPED_TRACE(m.hoje);
    FixaRelogio(QString::fromLatin1(m.hoje));
    modulo(TipoConta::Pagar);
    p.roteiro.limpa();
    nova();
    poe("DATAVENCIMENTO", QDate(2027, 1, 20));
    if (m.pergunta) p.roteiro.responde(QStringLiteral("NAO"));
    EXPECT_EQ(grava(), !m.pergunta);
    if (m.pergunta)
      EXPECT_EQ(p.roteiro.textos(),
                QStringList({QStringLiteral("ANA, O Ano da data de vencimento está diferente do ano atual. Confirma ?"),
                             QStringLiteral("ANA, Data Vencimento em Branco !!! ")}));
    else
      EXPECT_TRUE(p.roteiro.textos().isEmpty());
    cancela();
  }
}

TEST_F(CprLancamento, ContrapartePorListaEEmpresaDoFuncionario) {
  // A supplier not registered: offered to the register, or refused.
  modulo(TipoConta::Pagar);
  nova();
  poe("Cliente", QStringLiteral("NOVO FORNECEDOR"));
  EXPECT_FALSE(grava());
  EXPECT_EQ(p.roteiro.textos().value(0),
            QStringLiteral("ANA, Fornecedor / Funcionário / Indicador / Revenda não Cadastrado, use F3/F4/F5 para Pesquisar. "));
  cancela();
  kvtest::DireitosDoLogado() << QStringLiteral("aeiincluirfornec") << QStringLiteral("aeiincluircliente")
                           << QStringLiteral("vendedorincluir");
  modulo(TipoConta::Pagar);
  p.roteiro.limpa();
  tela.aoCadastrar = [this] { p.executa("insert into fornec (fantasia,empresa) values ('NOVO FORNECEDOR','LOJA')"); };
  nova();
  poe("Cliente", QStringLiteral("NOVO FORNECEDOR"));
  p.roteiro.responde(QStringLiteral("SIM"));
  EXPECT_TRUE(grava());
  EXPECT_EQ(tela.fornecedores, QStringList{QStringLiteral("LOJA/NOVO FORNECEDOR")});
  // An employee of another company: the entry's company corrected on request.
  p.roteiro.limpa();
  nova();
  poe("Cliente", QStringLiteral("PAULO"));
  p.roteiro.responde(QStringLiteral("SIM"));
  EXPECT_TRUE(grava());
  EXPECT_EQ(p.roteiro.textos(), QStringList{QStringLiteral(
                                    "ANA a Empresa [LOJA] está diferente do que a do Funcionário(a) [FILIAL] Deseja que eu "
                                    "corrija isso ?")});
  EXPECT_EQ(ultimo("empresa"), QStringLiteral("FILIAL"));
  // A PAULO of the entry's own company too (entered after FILIAL's): the entry
  // names him, so nothing is asked and the entry stays in its company, for a
  // payable and a commission alike.
  p.executa("insert into vendedor (nome,empresa) values ('PAULO','LOJA')");
  for (const TipoConta tipo : {TipoConta::Pagar, TipoConta::ComissaoPagar}) {
    modulo(tipo);
    p.roteiro.limpa();
    nova();
    poe("Cliente", QStringLiteral("PAULO"));
    EXPECT_TRUE(grava());
    EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'|').toStdString();
    EXPECT_EQ(ultimo("empresa"), QStringLiteral("LOJA"));
  }
  p.executa("delete from vendedor where nome='PAULO' and empresa='LOJA'");
  modulo(TipoConta::Pagar);
  p.roteiro.limpa();
  // A distributing entry needs no counterparty even when it is mandatory.
  opcao("clienteobrigatoriop", true);
  modulo(TipoConta::Pagar);
  p.roteiro.limpa();
  nova();
  poe("Cliente", QVariant());
  poe("Tipolancamento", QStringLiteral("DISTRIBUIDOR"));
  EXPECT_TRUE(grava());
  opcao("clienteobrigatoriop", false);

  // Receivables: a customer registered on request, or refused.
  modulo(TipoConta::Receber);
  for (const bool registra : {true, false}) {
    p.roteiro.limpa();
    tela.aoCadastrar = registra ? std::function<void()>([this] { p.executa("insert into cliente (fantasia) values ('ZECA')"); })
                                : std::function<void()>();
    nova();
    poe("Cliente", QStringLiteral("ZECA"));
    p.roteiro.responde(QStringLiteral("SIM"));
    EXPECT_EQ(grava(), registra);
    if (!registra) {
      EXPECT_EQ(p.roteiro.textos().value(1), QStringLiteral("Cliente [ZECA] não Cadastrado, Operacao Abortada !!!"));
    }
    cancela();
    p.executa("delete from cliente where fantasia='ZECA'");
  }
  EXPECT_EQ(tela.clientes, QStringList({QStringLiteral("ZECA/LOJA"), QStringLiteral("ZECA/LOJA")}));
  semDireito("aeiincluircliente");
  modulo(TipoConta::Perdido);
  p.roteiro.limpa();
  nova();
  poe("Tipolancamento", QStringLiteral("NORMAL"));  // kind 8 has no default launch word
  poe("Cliente", QStringLiteral("ZECA"));
  EXPECT_FALSE(grava());
  EXPECT_TRUE(p.roteiro.textos().value(0).startsWith(QStringLiteral("ANA, Cliente [ZECA] não Cadastrado, use F3 para")));
  cancela();

  // Commissions: an employee is required; an unknown one offered to the register.
  modulo(TipoConta::ComissaoPagar);
  p.roteiro.limpa();
  nova();
  poe("Cliente", QVariant());
  EXPECT_FALSE(grava());
  EXPECT_EQ(p.roteiro.textos(), QStringList{QStringLiteral("ANA, Nome do Funcionário em Branco !!! ")});
  p.roteiro.limpa();
  poe("Cliente", QStringLiteral("FULANO"));
  p.roteiro.responde(QStringLiteral("NAO"));
  EXPECT_FALSE(grava());
  EXPECT_EQ(p.roteiro.textos().value(1), QStringLiteral("ANA, Funcionário não Cadastrado, use F3 para Pesquisar Funcionários. "));
  p.roteiro.limpa();
  tela.aoCadastrar = nullptr;
  p.roteiro.responde(QStringLiteral("SIM"));
  EXPECT_TRUE(grava());
  EXPECT_EQ(tela.funcionarios, QStringList{QStringLiteral("FULANO")});
  // Without the right an unknown name passes.
  semDireito("vendedorincluir");
  modulo(TipoConta::ComissaoPaga);
  p.roteiro.limpa();
  nova();
  poe("Cliente", QStringLiteral("SICRANO"));
  EXPECT_TRUE(grava());
  EXPECT_TRUE(p.roteiro.textos().isEmpty());
}

TEST_F(CprLancamento, EmpresaInvisivelDiferencaEChequeRepetido) {
  modulo(TipoConta::Pagar);
  nova();
  poe("Empresa", QStringLiteral("OUTRA"));
  EXPECT_FALSE(grava());
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{QStringLiteral("ANA, nome da empresa não cadastrado na tabela de grupo de empresas !!! ")});
  EXPECT_EQ(tela.colunas, QStringList{QStringLiteral("Empresa")});
  cancela();
  // 90,00 paid on 100,00: asked; "NAO" marks the difference as dealt with.
  const QString pergunta = QStringLiteral("ANA, Existe uma diferença de ( 10,00 ) entre o valor ( R$ previsto ) e ( R$ pago ). "
                                          "Deseja lançar esta diferença  para outra conta ?");
  for (const char* resposta : {"NAO", "SIM"}) {
    p.roteiro.limpa();
    tela.diferenca.clear();
    nova();
    poe("DATAPAGAMENTO", QDate(2026, 6, 15));
    poe("VALORREAL", 90);
    p.roteiro.responde(QLatin1String(resposta));
    EXPECT_EQ(grava(), QByteArray(resposta) == "NAO");
    EXPECT_EQ(p.roteiro.textos(), QStringList{pergunta});
    if (QByteArray(resposta) == "NAO") EXPECT_EQ(ultimo("concat(anexado,'|',tipo)"), QStringLiteral("D|3"));
    else EXPECT_EQ(tela.diferenca, QStringLiteral("R$ 10,00"));
    cancela();
  }
  // With the setting the panel opens without a question; with the panel open nothing is asked.
  opcao("ObrigatorioLancarDiferenca", true);
  modulo(TipoConta::Pagar);
  p.roteiro.limpa();
  nova();
  poe("DATAPAGAMENTO", QDate(2026, 6, 15));
  poe("VALORREAL", 120);
  EXPECT_FALSE(grava());
  EXPECT_TRUE(p.roteiro.textos().isEmpty());
  EXPECT_EQ(tela.diferenca, QStringLiteral("R$ 20,00"));
  tela.diferencaVisivel = true;
  EXPECT_TRUE(grava());
  tela.diferencaVisivel = false;

  // A slip number used on the same account: asked, and logged when allowed.
  opcao("recebermensagemexisteboleto", true);
  p.executa("insert into recpag (tipo,documento,numerodocumento,clienteconta,valorprevisto,tipolancamento,empresa) "
            "values ('2','R0','BOL-9','CAIXA',10,'NORMAL','LOJA')");
  const QString outro = valor("select recno from recpag where documento='R0'");
  modulo(TipoConta::Receber);
  for (const char* resposta : {"NAO", "SIM"}) {
    p.roteiro.limpa();
    tela.focos_.clear();
    nova();
    poe("Numerodocumento", QStringLiteral("BOL-9"));
    p.roteiro.responde(QLatin1String(resposta));
    EXPECT_EQ(grava(), QByteArray(resposta) == "SIM");
    EXPECT_EQ(p.roteiro.textos(), QStringList{perguntaDuplicar(outro)});
    if (QByteArray(resposta) == "NAO") {
      EXPECT_EQ(tela.focos_, QStringList{QStringLiteral("ECheque")});
    }
    cancela();
  }
  duplicacaoLogada("BOL-9", outro);
}

// 12 is saving a receivable with slip number 1234 on CAIXA, its posting
// holding the account's row, when a0 saves another with 1234: a0's posting
// waits for 12's, finds its entry there and is undone, and the repeated-number
// question is asked then, with no posting open: "NAO" leaves only 12's entry,
// "SIM" stores a0's with the duplication logged (both were stored with 1234
// and nothing asked).
TEST_F(CprLancamento, NumeroGravadoNoutraEstacaoDuranteAGravacaoEPerguntado) {
  kvtest::DuasEstacoes e(p.amb);
  opcao("recebermensagemexisteboleto", true);
  modulo(TipoConta::Receber);
  const kv::ApresentadorMensagem roteiro = kv::apresentadorMensagem();
  QList<bool> emLancamento;
  kv::defineApresentadorMensagem([&](const kv::PedidoMensagem& m) {
    emLancamento << EmLancamento(s_->Rede);
    return roteiro(m);
  });
  auto volta = qScopeGuard([&] { kv::defineApresentadorMensagem(roteiro); });
  QString outro;
  for (const char* resposta : {"NAO", "SIM"}) {
    SCOPED_TRACE(resposta);
    const bool sim = QByteArray(resposta) == "SIM";
    p.executa("delete from recpag");
    p.roteiro.limpa();
    emLancamento.clear();
    nova();
    poe("Documento", QStringLiteral("R-A0"));
    poe("Numerodocumento", QStringLiteral("1234"));
    poe("Clienteconta", QStringLiteral("CAIXA"));
    p.roteiro.responde(QLatin1String(resposta));
    bool gravou = !sim;
    EXPECT_TRUE(e.B.seguraAteOutraEsperar(
        {"select recno from conta where clienteconta='CAIXA' for update",
         "insert into recpag (tipo,documento,numerodocumento,clienteconta,valorprevisto,tipolancamento,empresa) "
         "values ('2','R-12','1234','CAIXA',10,'NORMAL','LOJA')"},
        "from conta where clienteconta", [&] { gravou = grava(); }));
    outro = valor("select recno from recpag where documento='R-12'");
    EXPECT_EQ(p.roteiro.textos(), QStringList{perguntaDuplicar(outro)});
    EXPECT_EQ(emLancamento, QList<bool>{false});
    EXPECT_EQ(gravou, sim);
    EXPECT_EQ(linhas("select concat(documento,'|',numerodocumento) from recpag order by documento"),
              sim ? QStringList({"R-12|1234", "R-A0|1234"}) : QStringList{"R-12|1234"});
    cancela();
  }
  duplicacaoLogada("1234", outro);
}

// a0 saves a receivable with 1235, CAIXA's next own number, while 12 draws the
// slip number of another receivable of CAIXA: 12's draw waits for a0's posting
// on the account's row and takes 1236 (both held 1235, and the bank's return
// for it settled neither).
TEST_F(CprLancamento, SorteioDoNossoNumeroEsperaONumeroDigitadoNoutraEstacao) {
  kvtest::DuasEstacoes e(p.amb);
  opcao("recebermensagemexisteboleto", true);
  p.executa("update conta set nossonumero='1234' where clienteconta='CAIXA'");
  p.executa("insert into recpag (tipo,documento,cliente,clienteconta,valorprevisto,datavencimento,tipolancamento,"
            "empresa) values ('2','R7','JOAO','CAIXA',10,'2026-06-20','NORMAL','LOJA')");
  const int r7 = valor("select recno from recpag where documento='R7'").toInt();
  modulo(TipoConta::Receber);
  nova();
  poe("Documento", QStringLiteral("R-A0"));
  poe("Numerodocumento", QStringLiteral("1235"));
  poe("Clienteconta", QStringLiteral("CAIXA"));
  SessaoFinanceiro doze = *s_;
  doze.Rede = e.B.Rede.get();
  std::atomic<bool> sorteando{false};
  std::thread outra;
  QString sorteado;
  kv::teste::defineFalhaLancamento([&](const QString& Sql) {
    if (sorteando || !Sql.startsWith(QLatin1String("insert into recpag"))) return 0;
    sorteando = true;
    outra = std::thread([&] { sorteado = boletobancario::SorteiaNossoNumero(doze, QStringLiteral("CAIXA"), r7); });
    // 12's draw reaches the account's row while a0's posting goes on.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return 0;
  });
  EXPECT_TRUE(grava());
  if (outra.joinable()) outra.join();
  kv::teste::defineFalhaLancamento({});
  ASSERT_TRUE(sorteando);
  EXPECT_EQ(sorteado, QStringLiteral("1236"));
  EXPECT_EQ(linhas("select concat(documento,'|',numerodocumento) from recpag order by documento"),
            QStringList({"R-A0|1235", "R7|1236"}));
}

TEST_F(CprLancamento, TaxaDoCartaoFimDeSemanaTipoPeloPagamentoERetroativo) {
  // A receivable of 100,00 by a card with a 3 % fee, the fee deducted on
  // request; a fee with decimals (2,5 %) is asked and deducted as any other.
  for (const auto& [taxa, valores] : {std::pair{"3", "97.00|100.00"}, {"2.5", "97.50|100.00"}}) {
    SCOPED_TRACE(taxa);
    p.executa(QStringLiteral("update formapag set administracao=%1 where descricao='CARTAO'").arg(QLatin1String(taxa)));
    p.roteiro.limpa();
    modulo(TipoConta::Receber);
    nova(100);
    poe("Formapagamento", QStringLiteral("CARTAO"));
    p.roteiro.responde(QStringLiteral("SIM"));
    ASSERT_TRUE(grava());
    EXPECT_EQ(p.roteiro.textos(), QStringList{QStringLiteral("ANA, Deseja abater o percentual de Administração da "
                                                             "Forma de Pagamento ?")});
    EXPECT_EQ(ultimo("concat(round(valorprevisto,2),'|',round(valororiginal,2))"), QLatin1String(valores));
  }
  // The fee is that of the entry's company's form (its own, else the form of no
  // company): another company's fee is never asked about nor deducted.
  p.executa("insert into formapag (descricao,empresa,administracao) values ('AMEX','FILIAL',5)");
  for (const auto& [semEmpresa, valores] : {std::pair{"", "100.00|100.00"}, {"('AMEX',null,2)", "98.00|100.00"}}) {
    SCOPED_TRACE(semEmpresa);
    if (*semEmpresa) p.executa(QStringLiteral("insert into formapag (descricao,empresa,administracao) values ") + semEmpresa);
    p.roteiro.limpa();
    modulo(TipoConta::Receber);
    nova(100);
    ASSERT_EQ(m_->RecPag.FieldByName(QStringLiteral("Empresa"))->AsString(), QStringLiteral("LOJA"));
    poe("Formapagamento", QStringLiteral("AMEX"));
    if (*semEmpresa) p.roteiro.responde(QStringLiteral("SIM"));
    ASSERT_TRUE(grava());
    EXPECT_EQ(p.roteiro.textos().size(), *semEmpresa ? 1 : 0) << p.roteiro.textos().join(u'|').toStdString();
    EXPECT_EQ(ultimo("concat(round(valorprevisto,2),'|',round(valororiginal,2))"), QLatin1String(valores));
  }
  // With the weekend setting a due date typed on a Sunday or a Saturday moves to
  // the Monday without a question; a saved row saved again keeps the date it has,
  // and a weekend date typed in an edit moves too.
  opcao("mudadiautil", true);
  modulo(TipoConta::Pagar);
  for (const QDate& d : {QDate(2026, 6, 21), QDate(2026, 6, 20)}) {
    p.roteiro.limpa();
    nova();
    poe("Documento", QStringLiteral("FDS%1").arg(d.day()));
    poe("DATAVENCIMENTO", d);
    ASSERT_TRUE(grava());
    EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'|').toStdString();
    EXPECT_EQ(ultimo("datavencimento"), QStringLiteral("2026-06-22"));
  }
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datavencimento,tipolancamento,empresa,"
            "clienteconta) values ('1','DOM','FORNECEDOR X',50,0,'2026-06-28','NORMAL','LOJA','BANCO 1')");
  modulo(TipoConta::Pagar);
  p.roteiro.limpa();
  edita("DOM");
  poe("VALORPREVISTO", 60);
  ASSERT_TRUE(grava());
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'|').toStdString();
  EXPECT_EQ(valor("select datavencimento from recpag where documento='DOM'"), QStringLiteral("2026-06-28"));
  edita("DOM");
  poe("DATAVENCIMENTO", QDate(2026, 7, 5));
  ASSERT_TRUE(grava());
  EXPECT_EQ(valor("select datavencimento from recpag where documento='DOM'"), QStringLiteral("2026-07-06"));
  opcao("mudadiautil", false);
  // The kind follows the payment: 1 paid is 3, 3 unpaid is 1, 8 paid is 4.
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datavencimento,datapagamento,"
            "tipolancamento,empresa,clienteconta) values "
            "('3','G1','FORNECEDOR X',50,50,'2026-06-10','2026-06-12','NORMAL','LOJA','BANCO 1'),"
            "('8','L1','JOAO',70,0,'2026-05-10',null,'NORMAL','LOJA','CAIXA')");
  modulo(TipoConta::Pagar);
  p.roteiro.limpa();
  nova();
  poe("DATAPAGAMENTO", QDate(2026, 6, 15));
  poe("VALORREAL", 100);
  ASSERT_TRUE(grava());
  EXPECT_EQ(ultimo("tipo"), QStringLiteral("3"));
  modulo(TipoConta::Pagas);
  edita("G1");
  poe("VALORREAL", 0);
  poe("DATAPAGAMENTO", QVariant());
  ASSERT_TRUE(grava());
  EXPECT_EQ(valor("select tipo from recpag where documento='G1'"), QStringLiteral("1"));
  modulo(TipoConta::Perdido);
  edita("L1");
  poe("DATAPAGAMENTO", QDate(2026, 6, 15));
  poe("VALORREAL", 70);
  ASSERT_TRUE(grava());
  EXPECT_EQ(valor("select tipo from recpag where documento='L1'"), QStringLiteral("4"));
  // A payment eleven days back is logged as retroactive; ten days back is not.
  modulo(TipoConta::Pagar);
  for (const int dias : {10, 11}) {
    nova();
    poe("Documento", QStringLiteral("RET%1").arg(dias));
    poe("DATAPAGAMENTO", QDate(2026, 6, 15).addDays(-dias));
    poe("VALORREAL", 100);
    ASSERT_TRUE(grava());
  }
  ASSERT_EQ(log("retroativo").size(), 1);
  EXPECT_TRUE(log("retroativo")[0].endsWith(QStringLiteral("Documento=RET11 Histórico DESPESAS Data atual:15/06/2026 "
                                                           "Pagamento:04/06/2026 Valor:100,00 Conta:BANCO 1")));
}

// ---- Field rules and edit guards

TEST_F(CprLancamento, DocumentoVinculadoEDuplicado) {
  p.executa("insert into venda (empresa,numero,tipo,nf) values ('LOJA','VN-00000012/a0','V',''),"
            "('LOJA','VN-00000013/a0','C',''),('LOJA','VN-00000014/a0','V','005566')");
  p.executa("insert into os (empresa,numero,tipo,nf) values ('LOJA','OS-00000001/a0','1','')");
  p.executa("insert into producao (empresa,numero) values ('LOJA','OP-00000002/a0')");
  // Another company's documents of the same numbers do not hold the entry's.
  p.executa("insert into venda (empresa,numero,tipo,nf) values ('FILIAL','VN-00000015/a0','V','007788'),"
            "('FILIAL','VN-00000013/a0','V','')");
  p.executa("insert into os (empresa,numero,tipo,nf) values ('FILIAL','OS-00000003/a0','0','009900')");
  p.executa("insert into producao (empresa,numero) values ('FILIAL','OP-00000004/a0')");
  // Odontograms and attendances, this company's and another's of the same number.
  p.executa("insert into radiog (empresa,numero) values ('LOJA','AT-00000011/a0'),('FILIAL','AT-00000021/a0')");
  p.executa("insert into atendcli (empresa,numero) values ('LOJA','AT-00000012/a0'),('FILIAL','AT-00000022/a0')");
  p.executa("insert into concluid (empresa,numero) values ('LOJA','AT-00000013/a0'),('FILIAL','AT-00000023/a0')");
  struct Caso {
    const char* documento;
    const char* aviso;  // "" when the change is allowed
  };
  const Caso casos[] = {
      {"VN-00000012/a0-F1", "ANA, esse Documento está Vinculado a uma Movimentação de Estoque e não pode ser alterado, "
                            "será necessário Excluir e Lançar Novamente !!!"},
      {"VN-00000013/a0-F1", ""},
      {"OS-00000001/a0-F2", "ANA, esse Documento está Vinculado a uma Ordem de Serviço e não pode ser alterado, será "
                            "necessário Excluir e Lançar Novamente !!!"},
      {"OP-00000002/a0-F1", "ANA, esse documento está vinculado a uma ordem de produção e não pode ser alterado, será "
                            "necessário Excluir e Lançar Novamente !!!"},
      {"005566-F1", "ANA, esse documento está vinculado a uma Nota Fiscal na Movimentação de Estoque e não pode ser "
                    "alterado, será necessário Excluir e Lançar Novamente !!!"},
      {"AT-00000003/a0-F1", ""},
      {"AT-00000011/a0-F1", "ANA, esse Documento está Vinculado a uma Odontograma e não pode ser alterado, será "
                            "necessário Excluir e Lançar Novamente !!!"},
      {"AT-00000012/a0-F1", "ANA, esse documento está vinculado a uma atendimento aberto do Orvanta e não pode ser "
                            "alterado, será necessário Excluir e Lançar Novamente !!!"},
      {"AT-00000013/a0-F1", "ANA, esse documento está vinculado a uma atendimento aberto do Orvanta e não pode ser "
                            "alterado, será necessário Excluir e Lançar Novamente !!!"},
      {"AT-00000021/a0-F1", ""},
      {"AT-00000022/a0-F1", ""},
      {"AT-00000023/a0-F1", ""},
      {"VN-00000015/a0-F1", ""},
      {"OS-00000003/a0-F1", ""},
      {"OP-00000004/a0-F1", ""},
      {"007788-F1", ""},
      {"009900-F1", ""},
  };
  for (const Caso& c : casos)
    p.executa(QStringLiteral("insert into recpag (tipo,documento,valorprevisto,tipolancamento,empresa,datavencimento) "
                             "values ('1','%1',10,'NORMAL','LOJA','2026-06-20')")
                  .arg(QLatin1String(c.documento)));
  modulo(TipoConta::Pagar);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.documento);
    p.roteiro.limpa();
    edita(c.documento);
    try {
      digita("Documento", QStringLiteral("NOVO-1"));
    } catch (const EAbort&) {
    }
    if (*c.aviso) {
      EXPECT_EQ(p.roteiro.textos(), QStringList{QString::fromUtf8(c.aviso)});
      EXPECT_EQ(campo("Documento"), QLatin1String(c.documento));
    } else {
      EXPECT_TRUE(p.roteiro.textos().isEmpty());
      EXPECT_EQ(campo("Documento"), QStringLiteral("NOVO-1"));
    }
    cancela();
  }
  // The link is the stored company's: typing another company first neither
  // frees the document of LOJA's sale nor ties it to FILIAL's of that number.
  const struct {
    const char* documento;
    const char* aviso;
  } outraEmpresa[] = {{"VN-00000012/a0-F1", casos[0].aviso}, {"VN-00000015/a0-F1", ""}};
  for (const auto& c : outraEmpresa) {
    SCOPED_TRACE(c.documento);
    p.roteiro.limpa();
    edita(c.documento);
    digita("Empresa", QStringLiteral("FILIAL"));
    try {
      digita("Documento", QStringLiteral("NOVO-1"));
    } catch (const EAbort&) {
    }
    EXPECT_EQ(p.roteiro.textos(), *c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList());
    EXPECT_EQ(campo("Documento"), *c.aviso ? QLatin1String(c.documento) : QStringLiteral("NOVO-1"));
    cancela();
  }
  // Typing a number that exists asks; the entry's own number too.
  edita("VN-00000013/a0-F1");
  p.roteiro.responde(QStringLiteral("NAO"));
  digita("Documento", QStringLiteral("VN-00000012/a0-F1"));
  EXPECT_EQ(campo("Documento"), QStringLiteral("VN-00000013/a0-F1"));
  p.roteiro.responde(QStringLiteral("SIM"));
  digita("Documento", QStringLiteral("VN-00000013/a0-F1"));
  EXPECT_EQ(p.roteiro.textos().size(), 2);
  EXPECT_EQ(p.roteiro.textos().value(1), QStringLiteral("ANA, Número de Documento já existe, confirma duplicação ?"));
  cancela();
}

TEST_F(CprLancamento, DireitosDosValoresEPagamentoQueSePreenche) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datavencimento,datapagamento,"
            "tipolancamento,empresa,clienteconta) values "
            "('1','P1','FORNECEDOR X',100,0,'2026-06-20',null,'NORMAL','LOJA','BANCO 1'),"
            "('4','E1','JOAO',80,80,'2026-06-10','2026-06-12','NORMAL','LOJA','CAIXA')");
  struct Caso {
    TipoConta lista;
    const char* documento;  // "" a new entry
    const char* direito;
    const char* campo;
    const char* aviso;
  };
  const Caso casos[] = {
      {TipoConta::Pagar, "P1", "cprmudavalorpagar", "VALORPREVISTO",
       "ANA Você não tem Direito a Alterar o Valor a Pagar, operação Abortada !!!"},
      {TipoConta::Recebido, "E1", "cprmudavalorrecebido", "VALORPREVISTO",
       "ANA Você não tem Direito a Alterar o Valor de um evento já Recebido, operação Abortada !!!"},
      {TipoConta::Recebido, "E1", "cprmudavalorrecebido", "VALORREAL",
       "ANA Você não tem Direito a Alterar o Valor de um evento já Recebido, operação Abortada !!!"},
      {TipoConta::Recebido, "", "cprmudavalorrecebido", "VALORPREVISTO", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.documento) + " " + c.campo);
    kvtest::DireitosDoLogado().removeAll(QLatin1String(c.direito));
    modulo(c.lista);
    p.roteiro.limpa();
    if (*c.documento) edita(c.documento);
    else nova();
    const QString antes = campo(c.campo);
    try {
      digita(c.campo, QStringLiteral("55,00"));
    } catch (const EAbort&) {
    }
    if (*c.aviso) {
      EXPECT_EQ(p.roteiro.textos(), QStringList{QString::fromUtf8(c.aviso)});
      EXPECT_EQ(campo(c.campo), antes);
    } else {
      EXPECT_DOUBLE_EQ(m_->RecPag.FieldByName(QLatin1String(c.campo))->AsFloat(), 55);
    }
    cancela();
    kvtest::DireitosDoLogado() << QLatin1String(c.direito);
  }
  // The paid amount and the pay date fill and clear each other.
  modulo(TipoConta::Pagar);
  edita("P1");
  digita("VALORREAL", QStringLiteral("40,00"));
  EXPECT_EQ(m_->RecPag.FieldByName(QStringLiteral("DATAPAGAMENTO"))->Value().toDate(), QDate(2026, 6, 15));
  digita("VALORREAL", QStringLiteral("0"));
  EXPECT_TRUE(m_->RecPag.FieldByName(QStringLiteral("DATAPAGAMENTO"))->IsNull());
  digita("DATAPAGAMENTO", QStringLiteral("12/06/2026"));
  EXPECT_DOUBLE_EQ(m_->RecPag.FieldByName(QStringLiteral("VALORREAL"))->AsFloat(), 100);
  digita("DATAPAGAMENTO", QStringLiteral("  /  /    "));
  EXPECT_TRUE(m_->RecPag.FieldByName(QStringLiteral("DATAPAGAMENTO"))->IsNull());
  EXPECT_DOUBLE_EQ(m_->RecPag.FieldByName(QStringLiteral("VALORREAL"))->AsFloat(), 0);
  p.roteiro.limpa();
  digita("DATAPAGAMENTO", QStringLiteral("32/13/2026"));
  EXPECT_EQ(p.roteiro.textos(), QStringList{QStringLiteral("ANA, Data Invalida !!!")});
  EXPECT_TRUE(m_->RecPag.FieldByName(QStringLiteral("DATAPAGAMENTO"))->IsNull());
  // A typed amount that is no amount is refused, naming the field.
  p.roteiro.limpa();
  EXPECT_THROW(digita("VALORPREVISTO", QStringLiteral("12a")), EAbort);
  ASSERT_EQ(p.roteiro.textos().size(), 1);
  EXPECT_TRUE(p.roteiro.textos()[0].contains(QStringLiteral("R$ Previsto"))) << p.roteiro.textos()[0].toStdString();
  cancela();
}

// A date of an entry typed in part with its first place blank ("_2/06/2026") is no
// date: it is told (", Data Invalida !!!") as one that is none, where it was taken for
// the empty mask without a word: the due or issue date cleared, the pay date cleared
// with the paid amount, an entry paid made open again; so is a blank inside the day or
// the month ("2 /06/2026"), where it was taken for the 2nd. " 2/06/2026" is the 2nd;
// the field left wholly empty stays empty, without a message.
TEST_F(CprLancamento, DataDigitadaEmParteNaoEVazia) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datavencimento,datapagamento,"
            "tipolancamento,empresa,clienteconta) values "
            "('1','P1','FORNECEDOR X',100,0,'2026-06-20',null,'NORMAL','LOJA','BANCO 1')");
  modulo(TipoConta::Pagar);
  const QString invalida = QStringLiteral("ANA, Data Invalida !!!");
  for (const char* c : {"DATAPAGAMENTO", "DATAVENCIMENTO", "DATADOCUMENTO"}) {
    for (const char* texto :
         {"_2/06/2026", "__/06/2026", "  /06/2026", "  /  /2026", "_ /__/2026", "2 /06/2026", "02/6 /2026",
          "12/6 /2026"}) {
      SCOPED_TRACE(std::string(c) + " '" + texto + "'");
      edita("P1");
      digita(c, QStringLiteral("12/06/2026"));
      const double pago = m_->RecPag.FieldByName(QStringLiteral("VALORREAL"))->AsFloat();
      p.roteiro.limpa();
      digita(c, QLatin1String(texto));
      EXPECT_EQ(p.roteiro.textos(), QStringList{invalida});
      EXPECT_DOUBLE_EQ(m_->RecPag.FieldByName(QStringLiteral("VALORREAL"))->AsFloat(), pago);
      cancela();
    }
    SCOPED_TRACE(c);
    edita("P1");
    p.roteiro.limpa();
    digita(c, QStringLiteral(" 2/06/2026"));
    EXPECT_EQ(m_->RecPag.FieldByName(QLatin1String(c))->Value().toDate(), QDate(2026, 6, 2));
    for (const char* vazio : {"  /  /    ", "__/__/____", ""}) {
      digita(c, QLatin1String(vazio));
      EXPECT_TRUE(m_->RecPag.FieldByName(QLatin1String(c))->IsNull()) << "'" << vazio << "'";
    }
    EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'|').toStdString();
    cancela();
  }
}

TEST_F(CprLancamento, GuardasDeMudancaEDeEdicao) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datavencimento,datapagamento,"
            "tipolancamento,empresa,clienteconta,documentoauxiliar,conciliado,numerodocumento) values "
            "('3','T1','LOJA',80,80,'2026-06-10','2026-06-10','NORMAL','LOJA','BANCO 1','DOC-00001/a0','NÃO',''),"
            "('4','T2','LOJA',80,80,'2026-06-10','2026-06-10','NORMAL','LOJA','CAIXA','DOC-00001/a0','SIM',''),"
            "('3','D1','FORNECEDOR X',30,30,'2026-06-10','2026-06-10','DISTRIBUIDO','LOJA','BANCO 1','DT-00000001/a0','NÃO',''),"
            "('3','M1','FORNECEDOR X',30,30,'2026-06-10','2026-06-10','DISTRIBUIDO','LOJA','BANCO 1','DT-00000002/a0{M}','NÃO','Ref:12'),"
            "('3','S1','FORNECEDOR X',30,30,'2026-06-10','2026-06-10','DISTRIBUIDO','LOJA','BANCO 1','RTA-00001/a0','SIM',''),"
            "('3','C1','FORNECEDOR X',30,30,'2026-06-10','2026-06-10','NORMAL','LOJA','BANCO 1','','SIM','')");
  modulo(TipoConta::Pagas);
  const QString recusado = QStringLiteral("ANA, não é permitido alterar esse campo nesse evento específico !!!");
  struct Caso {
    const char* documento;
    const char* campo;
    QVariant valor;
    const char* aviso;
  };
  const Caso casos[] = {
      {"T1", "VALORREAL", 90.0, "ANA, o documento associado a esse doc está conciliado não poderá ser feita essa alteração !!!"},
      {"T1", "Cliente", QStringLiteral("OUTRO"), "ANA, não é permitido alterar esse campo nesse evento específico !!!"},
      {"T1", "Clienteconta", QStringLiteral("CAIXA"), ""},
      {"D1", "Empresa", QStringLiteral("FILIAL"), "ANA, não é permitido alterar esse campo nesse evento específico !!!"},
      {"D1", "DATAVENCIMENTO", QDate(2026, 6, 30), ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.documento) + " " + c.campo);
    p.roteiro.limpa();
    edita(c.documento);
    bool recusou = false;
    try {
      poe(c.campo, c.valor);
    } catch (const EAbort&) {
      recusou = true;
    }
    EXPECT_EQ(recusou, *c.aviso != 0);
    if (recusou) {
      EXPECT_EQ(p.roteiro.textos(), QStringList{QString::fromUtf8(c.aviso)});
      EXPECT_EQ(m_->RecPag.State(), dsBrowse);  // every pending change dropped, the list read again
      EXPECT_EQ(campo("Documento"), QLatin1String(c.documento));
    }
    cancela();
  }
  (void)recusado;
  // The edit guard: a share of an automatic apportionment, a distributed row with
  // a reference, a reconciled row (asked), the change button disabled.
  struct Edicao {
    const char* documento;
    std::function<void()> prepara;
    QStringList respostas;
    bool edita;
    const char* aviso;
  };
  const Edicao edicoes[] = {
      {"S1", {}, {}, false,
       "ANA esse lançamento foi feito por um rateio automático e só pode ser alterado pelo ditribuidor que o originou !!!"},
      {"M1", {}, {}, false, "ANA não é possível alterar um lançamento (Distribuído), será necessário desfazer o rateio !!!"},
      {"C1", {}, {"NAO"}, false, "ANA você tem certeza de que quer alterar um lançamento conciliado !!!"},
      {"C1", {}, {"SIM"}, true, "ANA você tem certeza de que quer alterar um lançamento conciliado !!!"},
      {"C1", [this]() { semDireito("cpralterarconciliado"); }, {}, false,
       "ANA você não tem direito a alterar lançamentos conciliados !!!"},
      {"D1", [this]() { tela.alterar = false; }, {}, false,
       "ANA você não tem direito a alterar este arquivo, operação Abortada !!!"},
  };
  for (const Edicao& c : edicoes) {
    SCOPED_TRACE(c.aviso);
    if (c.prepara) c.prepara();
    modulo(TipoConta::Pagas);
    p.roteiro.limpa();
    ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QString::fromLatin1(c.documento)));
    for (const QString& r : c.respostas) p.roteiro.responde(r);
    bool editou = true;
    try {
      m_->RecPag.Edit();
    } catch (const EAbort&) {
      editou = false;
    }
    EXPECT_EQ(editou, c.edita);
    EXPECT_EQ(p.roteiro.textos(), QStringList{QString::fromUtf8(c.aviso)});
    cancela();
  }
  EXPECT_EQ(tela.cancelamentos, 1);
  // Without the reconcile right the reconciliation of a stored entry is
  // refused, and the entry's other changes are lost with it.
  tela.alterar = true;
  tela.conciliar = false;
  modulo(TipoConta::Pagas);
  p.roteiro.limpa();
  edita("D1");
  poe("historico", QStringLiteral("mudado"));
  EXPECT_THROW(poe("Conciliado", QStringLiteral("SIM")), EAbort);
  EXPECT_EQ(p.roteiro.textos(), QStringList{QStringLiteral("ANA, você não tem direito a conciliar conta !!!")});
  EXPECT_EQ(m_->RecPag.State(), dsBrowse);
  EXPECT_EQ(valor("select coalesce(historico,'') from recpag where documento='D1'"), QString());
}

// 12 changed the transfer's amount from 100,00 to 150,00 after a0 read it; a0
// then saves another account on one row: the pair keeps 12's amount, with the
// rules and without them. An amount a0 types still goes to both rows, unless 12
// reconciled the other row after the amount's guard let a0 type it.
TEST_F(CprLancamento, ParDeTransferenciaSoTomaOValorDigitadoNaEdicao) {
  DuasEstacoes e(p.amb);
  p.executa("insert into conta (clienteconta,ativa) values ('BANCO 2','S')");
  const auto par = [&] {
    return e.B.linhas("select concat(documento,'=',round(valorprevisto,2),'/',round(valorreal,2),'/',clienteconta,'/',"
                      "conciliado) from recpag order by documento");
  };
  for (const bool regras : {true, false}) {
    SCOPED_TRACE(regras ? "com as regras" : "sem as regras");
    parDeTransferencia("NÃO");
    modulo(TipoConta::Pagas, regras);
    p.roteiro.limpa();
    edita("T1");
    poe("Clienteconta", QStringLiteral("BANCO 2"));
    e.B.executa("update recpag set valorprevisto=150,valorreal=150 where documentoauxiliar='DOC-00001/a0'");
    ASSERT_TRUE(grava());
    EXPECT_EQ(par(), QStringList({"T1=150.00/150.00/BANCO 2/NÃO", "T2=150.00/150.00/CAIXA/NÃO"}));
    EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join("\n").toStdString();
    edita("T1");
    poe("VALORREAL", 120.0);
    ASSERT_TRUE(grava());
    EXPECT_EQ(par(), QStringList({"T1=120.00/120.00/BANCO 2/NÃO", "T2=120.00/120.00/CAIXA/NÃO"}));
  }
  modulo(TipoConta::Pagas);
  p.roteiro.limpa();
  edita("T1");
  poe("VALORREAL", 130.0);
  e.B.executa("update recpag set conciliado='SIM' where documento='T2'");
  EXPECT_FALSE(grava());
  EXPECT_EQ(par(), QStringList({"T1=120.00/120.00/BANCO 2/NÃO", "T2=120.00/120.00/CAIXA/SIM"}));
  ASSERT_FALSE(p.roteiro.textos().isEmpty());
  EXPECT_TRUE(p.roteiro.textos().last().endsWith(
      QStringLiteral("o documento associado a esse doc foi conciliado em outra estação; nada foi gravado !!!")))
      << p.roteiro.textos().last().toStdString();
  EXPECT_DOUBLE_EQ(m_->RecPag.FieldByName(QStringLiteral("VALORREAL"))->AsFloat(), 130.0);
  cancela();
}

// A reconciled transfer corrected by a user with the rights takes the typed
// amount on both rows. The other row reconciled at 12 after a0 typed the amount
// undoes the whole save, with the rules and without them (where the pair is
// written in the row's own write).
TEST_F(CprLancamento, ParDeTransferenciaConciliadoNaGravacao) {
  DuasEstacoes e(p.amb);
  const auto par = [&] {
    return e.B.linhas("select concat(documento,'=',round(valorprevisto,2),'/',round(valorreal,2),'/',conciliado) "
                      "from recpag order by documento");
  };
  const QString aviso =
      QStringLiteral("o documento associado a esse doc foi conciliado em outra estação; nada foi gravado !!!");
  for (const bool regras : {true, false}) {
    SCOPED_TRACE(regras ? "com as regras" : "sem as regras");
    parDeTransferencia("SIM");
    modulo(TipoConta::Pagas, regras);
    p.roteiro.limpa();
    if (regras) p.roteiro.responde(QStringLiteral("SIM"));  // sure to change a reconciled entry
    edita("T1");
    poe("VALORREAL", 140.0);
    ASSERT_TRUE(grava()) << p.roteiro.textos().join("\n").toStdString();
    EXPECT_EQ(par(), QStringList({"T1=140.00/140.00/SIM", "T2=140.00/140.00/SIM"}));

    p.executa("update recpag set conciliado='NÃO'");
    modulo(TipoConta::Pagas, regras);
    p.roteiro.limpa();
    edita("T1");
    poe("VALORREAL", 130.0);
    e.B.executa("update recpag set conciliado='SIM' where documento='T2'");
    QString erro;
    try {
      if (grava()) erro = QStringLiteral("gravado");
    } catch (const EDatabaseError& x) {
      erro = x.Message();
    }
    EXPECT_EQ(par(), QStringList({"T1=140.00/140.00/NÃO", "T2=140.00/140.00/SIM"}));
    if (regras) {
      EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
      ASSERT_FALSE(p.roteiro.textos().isEmpty());
      EXPECT_TRUE(p.roteiro.textos().last().endsWith(aviso)) << p.roteiro.textos().last().toStdString();
    } else {
      EXPECT_EQ(erro, aviso);
    }
    cancela();
  }
}

// ---- Deletion

TEST_F(CprLancamento, ExclusaoDoParCopiaELiberacao) {
  auto pares = [this] {
    p.executa("delete from recpag");
    p.executa("delete from recpageco");
    p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,datavencimento,"
              "datapagamento,tipolancamento,empresa,clienteconta,documentoauxiliar,conciliado,historico) values "
              "('3','T1','LOJA',80,80,'2026-06-10','2026-06-10','2026-06-10','NORMAL','LOJA','BANCO 1','DOC-00001/a0',"
              "'NÃO','D''Avila saiu'),"
              "('4','T2','LOJA',80,80,'2026-06-10','2026-06-10','2026-06-10','NORMAL','LOJA','CAIXA','DOC-00001/a0','NÃO',''),"
              "('1','A1','FORNECEDOR X',25,0,'2026-06-10','2026-06-20',null,'NORMAL','LOJA','BANCO 1','','NÃO','')");
  };
  // The other row of a pair goes with it or nothing is deleted.
  for (const char* resposta : {"NAO", "SIM"}) {
    pares();
    modulo(TipoConta::Pagas);
    p.roteiro.limpa();
    ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("T1")));
    p.roteiro.responde(QLatin1String(resposta));
    if (QByteArray(resposta) == "NAO") EXPECT_THROW(m_->RecPag.Delete(), EAbort);
    else m_->RecPag.Delete();
    EXPECT_EQ(p.roteiro.textos(), QStringList{QStringLiteral("ANA, será tambem excluído o documento associado a este doc confirma ?")});
    EXPECT_EQ(valor("select count(*) from recpag where documentoauxiliar='DOC-00001/a0'"),
              QByteArray(resposta) == "NAO" ? QStringLiteral("2") : QStringLiteral("0"));
  }
  // Both rows copied, with who and when, a missing date kept as "0", the apostrophe intact.
  EXPECT_EQ(linhas("select concat(documento,'|',status,'|',quem,'|',quando,'|',datapagamento,'|',historico) from recpageco "
                   "order by documento"),
            QStringList({"T1|E|ANA|2026-06-15 10:00:00|2026-06-10|D'Avila saiu", "T2|E|ANA|2026-06-15 10:00:00|2026-06-10|"}));
  ASSERT_EQ(log("exclus%").size(), 1);
  EXPECT_TRUE(log("exclus%")[0].endsWith(QStringLiteral("Cli/For=LOJA\r\nDocumento=T1\r\nVencimento=10/06/2026\r\n"
                                                        "Valor Previsto=80,00\r\nPagamento=10/06/2026\r\nValor Real=80,00\r\n"
                                                        "Histórico DAvila saiu")))
      << log("exclus%")[0].toStdString();
  modulo(TipoConta::Pagar);
  ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("A1")));
  m_->RecPag.Delete();
  EXPECT_EQ(valor("select concat(datapagamento,'|',datacompetencia) from recpageco where documento='A1'"),
            QStringLiteral("0000-00-00|0000-00-00"));
  EXPECT_EQ(tela.legenda, QStringLiteral("Contas a Pagar =>  Nenhum Evento"));

  // Reconciled pairs need "cprdocexcluir", whichever row is reconciled.
  for (const char* conciliado : {"T1", "T2"}) {
    pares();
    p.executa(QStringLiteral("update recpag set conciliado='SIM' where documento='%1'").arg(QLatin1String(conciliado)));
    modulo(TipoConta::Pagas);
    p.roteiro.limpa();
    ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("T1")));
    EXPECT_THROW(m_->RecPag.Delete(), EAbort);
    ASSERT_EQ(p.roteiro.textos().size(), 1);
    EXPECT_TRUE(p.roteiro.textos()[0].contains(QStringLiteral("não tem direito a excluir DOC conciliado")));
    EXPECT_EQ(valor("select count(*) from recpag"), QStringLiteral("3"));
  }
  kvtest::DireitosDoLogado() << QStringLiteral("cprdocexcluir");
  modulo(TipoConta::Pagas);
  p.roteiro.limpa();
  ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("T1")));
  p.roteiro.responde(QStringLiteral("SIM"));
  m_->RecPag.Delete();
  EXPECT_EQ(valor("select count(*) from recpag"), QStringLiteral("1"));

  // With "confirmaexclusaocomsenha" the supervisor releases; a reconciled entry
  // asks "CprExcluirConciliado"; a refused release deletes nothing.
  opcao("confirmaexclusaocomsenha", true);
  const int registrados = log("exclus%").size();
  pares();
  p.executa("update recpag set conciliado='SIM' where documento='A1'");
  modulo(TipoConta::Pagar);
  ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("A1")));
  libera = false;
  EXPECT_THROW(m_->RecPag.Delete(), EAbort);
  libera = true;
  m_->RecPag.Delete();
  ASSERT_EQ(liberacoes.size(), 2);
  EXPECT_EQ(liberacoes[0], QStringLiteral("Exclusão de Financeiro|CprExcluirConciliado|Contas a Pagar,  Cli/For=FORNECEDOR X  "
                                          "Documento=A1 Vencimento=20/06/2026 Valor Previsto=25,00 Histórico "));
  EXPECT_EQ(valor("select count(*) from recpag where documento='A1'"), QStringLiteral("0"));
  EXPECT_EQ(log("exclus%").size(), registrados);  // a release is no log row
}

// While the supervisor releases a0's deletion, 12 settles, reconciles,
// deletes or apportions the entry, or reconciles its pair's other row: the
// deletion was decided on what a0 read, so it is refused naming what happened,
// and nothing is deleted or copied.
TEST_F(CprLancamento, ExclusaoDoQueOutraEstacaoMudouNaoExclui) {
  kvtest::DuasEstacoes e(p.amb);
  kvtest::DireitosDoLogado() << QStringLiteral("cprdocexcluir");
  opcao("confirmaexclusaocomsenha", true);
  libera = true;
  const struct {
    const char* nome;
    TipoConta lista;
    const char* documento;
    const char* outra;
    const char* recusa;
  } casos[] = {
      {"12 pagou", TipoConta::Pagar, "A1",
       "update recpag set tipo='3',valorreal=25,datapagamento='2026-06-14' where documento='A1'",
       "o lançamento [A1] foi baixado ou alterado em outra estação (agora: tipo 3, NORMAL, pago R$ 25,00 em 14/06/2026"},
      {"12 conciliou", TipoConta::Pagar, "A1", "update recpag set conciliado='SIM' where documento='A1'",
       "a conciliação do lançamento [A1] foi alterada em outra estação; nada foi excluído !!!"},
      {"12 excluiu", TipoConta::Pagar, "A1", "delete from recpag where documento='A1'",
       "o lançamento [A1] foi excluído em outra estação"},
      {"12 conciliou o outro lado do doc", TipoConta::Pagas, "T1", "update recpag set conciliado='SIM' where documento='T2'",
       "a conciliação do documento associado ao doc [T1] foi alterada em outra estação; nada foi excluído !!!"},
      {"12 ratiou", TipoConta::Pagas, "S1",
       "insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datavencimento,tipolancamento,empresa,"
       "clienteconta,documentoauxiliar,conciliado) values ('1','R9','FORNECEDOR X',10,0,'2026-06-20','DISTRIBUIDOR',"
       "'LOJA','BANCO 1','RTA-00009/a0','NÃO')",
       "o lançamento [S1] foi ratiado em outra estação (existe um DISTRIBUIDOR associado); nada foi excluído !!!"},
      {"12 pagou A1 com o cheque", TipoConta::Pagas, "DC-00000001/a0-D",
       "update recpag set tipo='3',valorreal=25,datapagamento='2026-06-14',tipolancamento='DISTRIBUIDO',"
       "numerodocumento='Ref.DC-00000001/a0-D' where documento='A1'",
       "o lançamento (DISTRIBUIDOR) [DC-00000001/a0-D] pagou com um cheque os lançamentos (Distribuído) [A1]; "
       "volte-os ao tipo NORMAL antes de excluí-lo !!!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from recpag");
    p.executa("delete from recpageco");
    p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,datavencimento,"
              "datapagamento,tipolancamento,empresa,clienteconta,documentoauxiliar,conciliado) values "
              "('3','T1','LOJA',80,80,'2026-06-10','2026-06-10','2026-06-10','NORMAL','LOJA','BANCO 1','DOC-00001/a0','NÃO'),"
              "('4','T2','LOJA',80,80,'2026-06-10','2026-06-10','2026-06-10','NORMAL','LOJA','CAIXA','DOC-00001/a0','NÃO'),"
              "('1','A1','FORNECEDOR X',25,0,'2026-06-10','2026-06-20',null,'NORMAL','LOJA','BANCO 1','','NÃO'),"
              "('3','S1','FORNECEDOR X',10,10,'2026-06-20','2026-06-20','2026-06-20','DISTRIBUIDO','LOJA','BANCO 1',"
              "'RTA-00009/a0','NÃO'),"
              "('3','DC-00000001/a0-D','FORNECEDOR X',25,25,'2026-06-14','2026-06-14','2026-06-14','DISTRIBUIDOR',"
              "'LOJA','BANCO 1','','NÃO')");
    modulo(c.lista);
    ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QLatin1String(c.documento)));
    durante = [&] {
      e.B.executa(QString::fromUtf8(c.outra));
      durante = {};
    };
    p.roteiro.limpa();
    p.roteiro.responde(QStringLiteral("SIM"));
    EXPECT_THROW(m_->RecPag.Delete(), EAbort);
    ASSERT_FALSE(p.roteiro.textos().isEmpty());
    EXPECT_TRUE(p.roteiro.textos().last().startsWith(
        QStringLiteral("ANA, não foi possível excluir o lançamento, nada foi excluído !!!\r\n\r\n") +
        QString::fromUtf8(c.recusa)))
        << p.roteiro.textos().last().toStdString();
    EXPECT_EQ(valor("select count(*) from recpageco"), QStringLiteral("0"));
    // Every entry a0 read is still there, but the one 12 deleted.
    EXPECT_EQ(valor("select count(*) from recpag where documento in ('T1','T2','A1','S1')"),
              QByteArray(c.nome) == "12 excluiu" ? QStringLiteral("3") : QStringLiteral("4"));
  }
}

// 12 is apportioning S1's group, its DISTRIBUIDOR written in a transaction
// still open, when a0 deletes S1: a0's deletion waits for 12's apportionment
// and, once it is stored, is refused naming it; S1 stays and nothing is copied.
TEST_F(CprLancamento, ExclusaoEsperaORateioEmCursoNoutraEstacao) {
  kvtest::DuasEstacoes e(p.amb);
  p.executa("delete from recpag");
  p.executa("delete from recpageco");
  p.executa(
      "insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,datavencimento,"
      "datapagamento,tipolancamento,empresa,clienteconta,documentoauxiliar,conciliado) values "
      "('3','S1','FORNECEDOR X',10,10,'2026-06-20','2026-06-20','2026-06-20','DISTRIBUIDO','LOJA','BANCO 1',"
      "'RTA-00009/a0','NÃO')");
  modulo(TipoConta::Pagas);
  ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("S1")));
  p.roteiro.limpa();
  const bool esperou = e.B.seguraAteOutraEsperar(
      {"insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datavencimento,tipolancamento,empresa,"
       "clienteconta,documentoauxiliar,conciliado) values ('1','R9','FORNECEDOR X',10,0,'2026-06-20','DISTRIBUIDOR',"
       "'LOJA','BANCO 1','RTA-00009/a0','NÃO')"},
      "tipolancamento='DISTRIBUIDOR' limit 0,1", [&] { EXPECT_THROW(m_->RecPag.Delete(), EAbort); });
  EXPECT_TRUE(esperou);
  ASSERT_FALSE(p.roteiro.textos().isEmpty());
  EXPECT_EQ(
      p.roteiro.textos().last(),
      QStringLiteral("ANA, não foi possível excluir o lançamento, nada foi excluído !!!\r\n\r\no lançamento "
                     "[S1] foi ratiado em outra estação (existe um DISTRIBUIDOR associado); nada foi excluído !!!"));
  EXPECT_EQ(valor("select group_concat(documento order by documento) from recpag"), QStringLiteral("R9,S1"));
  EXPECT_EQ(valor("select count(*) from recpageco"), QStringLiteral("0"));
}

// A payment of several documents (its DISTRIBUIDOR) by one cheque or of a
// distribution cannot go while the documents it settled refer to it: they would stay settled by a
// payment the bank no longer shows. Refused naming them, from the button and
// from the deletion itself; once they are NORMAL again it goes, and one no
// document refers to goes at once.
TEST_F(CprLancamento, ExclusaoDoPagamentoDeVariosDocumentos) {
  p.executa("delete from recpag");
  p.executa("delete from recpageco");
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,datavencimento,"
            "datapagamento,tipolancamento,empresa,clienteconta,numerodocumento,conciliado) values "
            "('3','DC-00000001/a0-D','FORNECEDOR X',150,150,'2026-06-20','2026-06-20','2026-06-20','DISTRIBUIDOR','LOJA',"
            "'BANCO 1','000123','NÃO'),"
            "('3','DC-00000002/a0-D','FORNECEDOR X',30,30,'2026-06-20','2026-06-20','2026-06-20','DISTRIBUIDOR','LOJA',"
            "'BANCO 1','000124','NÃO'),"
            "('3','A1','FORNECEDOR X',100,100,'2026-06-10','2026-06-20','2026-06-20','DISTRIBUIDO','LOJA','BANCO 1',"
            "'Ref.DC-00000001/a0-D','NÃO'),"
            "('3','A2','FORNECEDOR X',50,50,'2026-06-10','2026-06-20','2026-06-20','DISTRIBUIDO','LOJA','BANCO 1',"
            "'Ref.DC-00000001/a0-D','NÃO'),"
            "('3','A3','FORNECEDOR X',30,30,'2026-06-10','2026-06-20','2026-06-20','DISTRIBUIDO','LOJA','BANCO 1',"
            "'Ref.DC-00000001/a0-DX','NÃO')");
  const QString recusa = QStringLiteral("o lançamento (DISTRIBUIDOR) [DC-00000001/a0-D] pagou com um cheque os "
                                        "lançamentos (Distribuído) [A1, A2]; volte-os ao tipo NORMAL antes de "
                                        "excluí-lo !!!");
  // The payment Documento refused with Recusa, from the button and from the
  // deletion itself.
  const auto recusado = [this](const char* Documento, const QString& Recusa) {
    SCOPED_TRACE(Documento);
    modulo(TipoConta::Pagas);
    ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QLatin1String(Documento)));
    exclusaoRecusada(Recusa);
  };
  recusado("DC-00000001/a0-D", recusa);
  EXPECT_EQ(valor("select count(*) from recpag"), QStringLiteral("5"));
  EXPECT_EQ(valor("select count(*) from recpageco"), QStringLiteral("0"));
  // The cheque no document names (A3's reference is another) goes at once.
  ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("DC-00000002/a0-D")));
  m_->ConfereExclusao();
  m_->RecPag.Delete();
  // The documents back to NORMAL: the first cheque goes too.
  p.executa("update recpag set tipolancamento='NORMAL' where documento in ('A1','A2')");
  modulo(TipoConta::Pagas);
  ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("DC-00000001/a0-D")));
  m_->ConfereExclusao();
  m_->RecPag.Delete();
  EXPECT_EQ(linhas("select documento from recpag order by documento"), (QStringList{"A1", "A2", "A3"}));
  // A payment of a distribution, while the documents it settled (one paid
  // before it) carry its code: refused so too, naming them and the way back.
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,datavencimento,"
            "datapagamento,tipolancamento,empresa,clienteconta,documentoauxiliar,conciliado) values "
            "('3','DT-00000001/a0','FORNECEDOR X',80,80,'2026-06-20','2026-06-20','2026-06-20','DISTRIBUIDOR','LOJA',"
            "'BANCO 1','DT-00000001/a0','NÃO'),"
            "('3','D1','FORNECEDOR X',50,50,'2026-06-10','2026-06-20','2026-06-20','DISTRIBUIDO','LOJA','BANCO 1',"
            "'DT-00000001/a0{M}','SIM'),"
            "('3','D2','FORNECEDOR X',30,30,'2026-06-10','2026-06-20','2026-06-20','DISTRIBUIDO','LOJA','BANCO 1',"
            "'DT-00000001/a0{M}$','SIM'),"
            "('3','D3','FORNECEDOR X',30,30,'2026-06-10','2026-06-20','2026-06-20','DISTRIBUIDO','LOJA','BANCO 1',"
            "'DT-00000011/a0{M}','SIM')");
  const QString distribuicao =
      QStringLiteral("o lançamento (DISTRIBUIDOR) [DT-00000001/a0] é pagamento da distribuição [DT-00000001/a0], que "
                     "baixou os lançamentos (Distribuído) [D1, D2]; desfaça a distribuição antes de excluí-lo !!!");
  recusado("DT-00000001/a0", distribuicao);
  EXPECT_EQ(valor("select count(*) from recpag where documento like 'D%'"), QStringLiteral("4"));
  EXPECT_EQ(valor("select count(*) from recpageco where documento like 'DT%'"), QStringLiteral("0"));
}

// A cheque's number is drawn per company: LOJA's and FILIAL's cheques may both
// be DC-00000003/a0-D. Each is refused naming only the documents of its own
// company (a document of the other company is that company's cheque's), and
// LOJA's goes once its own are NORMAL again, FILIAL's staying refused.
TEST_F(CprLancamento, ExclusaoDoChequeDeMesmoNumeroNoutraEmpresa) {
  p.executa("delete from recpag");
  p.executa("delete from recpageco");
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,datavencimento,"
            "datapagamento,tipolancamento,empresa,clienteconta,numerodocumento,conciliado,historico) values "
            "('3','DC-00000003/a0-D','FORNECEDOR X',40,40,'2026-06-20','2026-06-20','2026-06-20','DISTRIBUIDOR','LOJA',"
            "'BANCO 1','000123','NÃO','CHEQUE LOJA'),"
            "('3','DC-00000003/a0-D','FORNECEDOR X',70,70,'2026-06-20','2026-06-20','2026-06-20','DISTRIBUIDOR',"
            "'FILIAL','BANCO 1','000124','NÃO','CHEQUE FILIAL'),"
            "('3','L1','FORNECEDOR X',40,40,'2026-06-10','2026-06-20','2026-06-20','DISTRIBUIDO','LOJA','BANCO 1',"
            "'Ref.DC-00000003/a0-D','NÃO',''),"
            "('3','F1','FORNECEDOR X',70,70,'2026-06-10','2026-06-20','2026-06-20','DISTRIBUIDO','FILIAL','BANCO 1',"
            "'Ref.DC-00000003/a0-D','NÃO','')");
  const auto recusa = [](const char* Documentos) -> QString {
    return QStringLiteral("o lançamento (DISTRIBUIDOR) [DC-00000003/a0-D] pagou com um cheque os lançamentos "
                          "(Distribuído) [") +
           QLatin1String(Documentos) + QStringLiteral("]; volte-os ao tipo NORMAL antes de excluí-lo !!!");
  };
  // The cheque of history Historico, refused with Recusa from the button and
  // from the deletion itself, or (Recusa empty) deleted.
  const auto exclui = [this](const char* Historico, const QString& Recusa) {
    SCOPED_TRACE(Historico);
    modulo(TipoConta::Pagas);
    ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("recno"),
                                  valor(QStringLiteral("select recno from recpag where historico='%1'")
                                            .arg(QLatin1String(Historico)))));
    p.roteiro.limpa();
    if (Recusa.isEmpty()) {
      m_->ConfereExclusao();
      m_->RecPag.Delete();
      EXPECT_EQ(valor(QStringLiteral("select count(*) from recpag where historico='%1'")
                          .arg(QLatin1String(Historico))),
                QStringLiteral("0"));
      return;
    }
    exclusaoRecusada(Recusa);
  };
  exclui("CHEQUE LOJA", recusa("L1"));
  exclui("CHEQUE FILIAL", recusa("F1"));
  p.executa("update recpag set tipolancamento='NORMAL' where documento='L1'");
  exclui("CHEQUE LOJA", QString());
  exclui("CHEQUE FILIAL", recusa("F1"));
  EXPECT_EQ(linhas("select documento from recpag order by documento"),
            (QStringList{"DC-00000003/a0-D", "F1", "L1"}));
}

TEST_F(CprLancamento, ExclusaoDeRateioECompartilhamentos) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datavencimento,datapagamento,"
            "tipolancamento,empresa,clienteconta,documentoauxiliar,conciliado) values "
            "('1','O1','FORNECEDOR X',100,0,'2026-06-20',null,'DISTRIBUIDOR','LOJA','BANCO 1','RTA-00001/a0','NÃO'),"
            "('3','RTA-00001/a0-001/002','FORNECEDOR X',60,60,'2026-06-20','2026-06-20','DISTRIBUIDO','LOJA','BANCO 1',"
            "'RTA-00001/a0','SIM'),"
            "('3','RTA-00001/a0-002/002','FORNECEDOR X',40,40,'2026-06-20','2026-06-20','DISTRIBUIDO','LOJA','BANCO 1',"
            "'RTA-00001/a0','SIM'),"
            "('1','N1','FORNECEDOR X',10,0,'2026-06-20',null,'NORMAL','LOJA','BANCO 1','RTA-00009/a0','NÃO'),"
            "('3','RTA-00009/a0-001/001','FORNECEDOR X',10,10,'2026-06-20','2026-06-20','DISTRIBUIDO','LOJA','BANCO 1',"
            "'RTA-00009/a0','NÃO')");
  // A share whose origin exists cannot be deleted from the list.
  modulo(TipoConta::Pagas);
  ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("RTA-00001/a0-001/002")));
  EXPECT_THROW(m_->ConfereExclusao(), EAbort);
  EXPECT_EQ(p.roteiro.textos(), QStringList{QStringLiteral(
                                    "ANA não é possível excluir um lançamento (Distribuído) pois existe um (DISTRIBUIDOR) "
                                    "associado, será necessário desfazer o rateio !!!")});
  // Deleting the origin removes its shares; a normal entry with such a code only itself.
  modulo(TipoConta::Pagar);
  ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("O1")));
  m_->RecPag.Delete();
  ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("N1")));
  m_->RecPag.Delete();
  EXPECT_EQ(linhas("select documento from recpag order by documento"), QStringList{QStringLiteral("RTA-00009/a0-001/001")});
  // Once its origin is gone the share can be deleted.
  modulo(TipoConta::Pagas);
  ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("RTA-00009/a0-001/001")));
  m_->ConfereExclusao();
  // Reconciled entries need the right.
  p.executa("update recpag set conciliado='SIM'");
  semDireito("cprexcluirconciliado");
  modulo(TipoConta::Pagas);
  p.roteiro.limpa();
  EXPECT_THROW(m_->ConfereExclusao(), EAbort);
  EXPECT_EQ(p.roteiro.textos(), QStringList{QStringLiteral("Você não tem direito a excluir lançamentos conciliados !!!")});
}

// ---- Automatic apportionment

class CprRateio : public CprLancamento {
protected:
  void SetUp() override {
    CprLancamento::SetUp();
    p.executa("insert into rateio (empresarateio,secundario,empresa,principalratiar,secundarioratiar,percentual) values "
              "('','ALUGUEL','LOJA','DESPESAS','ALUGUEL',60),('','ALUGUEL','FILIAL','GERAL','DIVERSOS',40),"
              "('LOJA','VENDEDORES','LOJA','COMISSOES','VENDEDORES',70),"
              "('LOJA','VENDEDORES','LOJA','GERAL','DIVERSOS',30),"
              "('FILIAL','VENDEDORES','FILIAL','GERAL','DIVERSOS',100)");
  }
  QStringList parcelas() const {
    return linhas("select concat(documento,'|',empresa,'|',tipo,'|',round(valorprevisto,2),'|',round(valorreal,2),'|',"
                  "datapagamento,'|',conciliado,'|',custoprincipal,'|',custosecundario,'|',operador) from recpag where "
                  "tipolancamento='DISTRIBUIDO' order by documento");
  }
  QString contador() const { return valor("select coalesce(RateioAutomatico,0) from contador"); }
};

TEST_F(CprRateio, EntradaDeRegraSeDivideEmParcelasLiquidadasEConciliadas) {
  modulo(TipoConta::Pagar);
  nova(1000);
  ASSERT_TRUE(grava());
  const QString grupo = ultimo("documentoauxiliar");
  EXPECT_TRUE(grupo.startsWith(QStringLiteral("RTA-")));
  EXPECT_EQ(valor("select concat(tipolancamento,'|',documentoauxiliar) from recpag where tipolancamento<>'DISTRIBUIDO'"),
            "DISTRIBUIDOR|" + grupo);
  EXPECT_EQ(parcelas(), QStringList({grupo + "-001/002|LOJA|3|600.00|600.00|2026-06-17|SIM|DESPESAS|ALUGUEL|Calimo",
                                     grupo + "-002/002|FILIAL|3|400.00|400.00|2026-06-17|SIM|GERAL|DIVERSOS|Calimo"}));
  // Shares get their own numbers, free like every entry's.
  EXPECT_EQ(valor("select count(distinct id_recpag) from recpag"), QStringLiteral("3"));
  EXPECT_EQ(campo("Tipolancamento"), QStringLiteral("DISTRIBUIDOR"));
  // Posted again, the entry's shares are replaced, with the same code.
  m_->RecPag.Edit();
  poe("VALORPREVISTO", 500);
  ASSERT_TRUE(grava());
  EXPECT_EQ(parcelas(), QStringList({grupo + "-001/002|LOJA|3|300.00|300.00|2026-06-17|SIM|DESPESAS|ALUGUEL|Calimo",
                                     grupo + "-002/002|FILIAL|3|200.00|200.00|2026-06-17|SIM|GERAL|DIVERSOS|Calimo"}));
  // Moved to an item without rules it becomes a normal entry again.
  m_->RecPag.Edit();
  poe("Custosecundario", QStringLiteral("DIVERSOS"));
  ASSERT_TRUE(grava());
  EXPECT_TRUE(parcelas().isEmpty());
  EXPECT_EQ(valor("select concat(tipolancamento,'|',coalesce(documentoauxiliar,'')) from recpag"), QStringLiteral("NORMAL|"));
}

// With numbering per company each company draws its apportionment codes from a
// counter of its own, and the shares of both go under the rules' companies: the
// code of FILIAL's entry and LOJA's never coincide, so saving LOJA's again
// replaces its own shares and leaves FILIAL's.
TEST_F(CprRateio, CodigoDoRateioUnicoEntreEmpresas) {
  opcao("numeracaomultiempresa", true);
  modulo(TipoConta::Pagar);
  const auto grupoDe = [&](const char* Documento) {
    return valor(QStringLiteral("select documentoauxiliar from recpag where documento='%1'").arg(QLatin1String(Documento)));
  };
  nova(1000);
  poe("Documento", QStringLiteral("F1"));
  poe("Empresa", QStringLiteral("FILIAL"));
  ASSERT_TRUE(grava());
  nova(500);
  poe("Documento", QStringLiteral("L1"));
  poe("Empresa", QStringLiteral("LOJA"));
  ASSERT_TRUE(grava());
  const QString filial = grupoDe("F1"), loja = grupoDe("L1");
  ASSERT_TRUE(filial.startsWith(QStringLiteral("RTA-"))) << filial.toStdString();
  EXPECT_NE(filial, loja);
  edita("L1");
  poe("VALORPREVISTO", 800);
  ASSERT_TRUE(grava());
  EXPECT_EQ(linhas("select concat(documentoauxiliar,'|',empresa,'|',round(valorprevisto,2)) from recpag where "
                   "tipolancamento='DISTRIBUIDO' order by documentoauxiliar='" + loja + "',empresa desc"),
            QStringList({filial + "|LOJA|600.00", filial + "|FILIAL|400.00", loja + "|LOJA|480.00",
                         loja + "|FILIAL|320.00"}));
}

TEST_F(CprRateio, TiposDasParcelasItemSemRegraEEmpresasDasRegras) {
  // A commission to pay gives shares of kind 6; the item's first rule names a
  // company, so only the rules of the entry's company are applied.
  modulo(TipoConta::ComissaoPagar);
  nova(200);
  ASSERT_TRUE(grava());
  const QString grupo = ultimo("documentoauxiliar");
  QStringList esperadas = {grupo + "-001/002|LOJA|6|140.00|140.00|2026-06-17|SIM|COMISSOES|VENDEDORES|Calimo",
                           grupo + "-002/002|LOJA|6|60.00|60.00|2026-06-17|SIM|GERAL|DIVERSOS|Calimo"};
  EXPECT_EQ(parcelas(), esperadas);
  // An item without rules stays normal, the counter advances all the same.
  const QString antes = contador();
  modulo(TipoConta::Pagar);
  nova(10);
  poe("Custosecundario", QStringLiteral("DIVERSOS"));
  ASSERT_TRUE(grava());
  EXPECT_EQ(ultimo("concat(tipolancamento,'|',coalesce(documentoauxiliar,''))"), QStringLiteral("NORMAL|"));
  EXPECT_EQ(contador().toInt(), antes.toInt() + 1);
  // A share posted from the list is never apportioned again.
  nova(10);
  poe("Tipolancamento", QStringLiteral("DISTRIBUIDO"));
  ASSERT_TRUE(grava());
  EXPECT_EQ(ultimo("concat(tipolancamento,'|',coalesce(documentoauxiliar,''))"), QStringLiteral("DISTRIBUIDO|"));
  EXPECT_EQ(parcelas().size(), 3);
}

// The shares of rules adding up to 100 % add up to the entry: 70 % and 30 % of
// 100,05 are 70,04 and 30,01, where each rounded on its own came to 70,04 and
// 30,02 and the shares (what the income statement counts) held a cent more than
// the commission; a paid amount is split the same way.
TEST_F(CprRateio, ParcelasSomamOValorDoLancamento) {
  modulo(TipoConta::ComissaoPagar);
  nova(100.05);
  ASSERT_TRUE(grava());
  const QString grupo = ultimo("documentoauxiliar");
  EXPECT_EQ(parcelas(), QStringList({grupo + "-001/002|LOJA|6|70.04|70.04|2026-06-17|SIM|COMISSOES|VENDEDORES|Calimo",
                                     grupo + "-002/002|LOJA|6|30.01|30.01|2026-06-17|SIM|GERAL|DIVERSOS|Calimo"}));
  EXPECT_EQ(valor("select round(sum(valorprevisto),2) from recpag where tipolancamento='DISTRIBUIDO'"),
            QStringLiteral("100.05"));
}

// Saving an apportioned entry removes the shares an earlier run named by its
// document's digits, but not an entry of its own that bears that name: the
// supplier's payable "RT-77" stays beside the entry "NF 77", where it was deleted.
TEST_F(CprRateio, NomeAntigoDasParcelasNaoApagaLancamentoProprio) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,datavencimento,"
            "tipolancamento,empresa,custosecundario) values "
            "('1','RT-77','FORNECEDOR Y',500,0,'2026-06-01','2026-06-20','NORMAL','FILIAL','DIVERSOS'),"
            "('3','RT-77','FORNECEDOR X',30,30,'2026-05-01','2026-05-20','DISTRIBUIDO','LOJA','ALUGUEL')");
  modulo(TipoConta::Pagar);
  nova(1000);
  poe("Documento", QStringLiteral("NF 77"));
  ASSERT_TRUE(grava());
  EXPECT_EQ(linhas("select concat(documento,'|',tipolancamento,'|',round(valorprevisto,2)) from recpag where "
                   "documento like 'RT-%'"),
            QStringList{QStringLiteral("RT-77|NORMAL|500.00")});
  EXPECT_EQ(parcelas().size(), 2);
}

// 12 changed the apportioned entry (its shares made again as its save makes
// them) after a0 read it; a0 then saves the entry with another history, or
// with nothing changed: the shares follow the entry as stored, not a0's copy.
TEST_F(CprRateio, ParcelasSeguemOLancamentoGravadoNoutraEstacao) {
  DuasEstacoes e(p.amb);
  struct Caso {
    const char* nome;
    const char* outra;     // what 12 stored on the entry
    const char* historico;  // what a0 types (none: saved as read)
    QStringList parcelas;   // expected, after the group code: number|company|expected|paid|pay date
  };
  const Caso casos[] = {
      {"valor", "valorprevisto=150", "ALUGUEL DE JUNHO",
       {"-001/002|LOJA|90.00|90.00|2026-06-17", "-002/002|FILIAL|60.00|60.00|2026-06-17"}},
      {"vencimento", "datavencimento='2026-06-24'", nullptr,
       {"-001/002|LOJA|60.00|60.00|2026-06-24", "-002/002|FILIAL|40.00|40.00|2026-06-24"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from recpag");
    modulo(TipoConta::Pagar);
    nova(100);
    poe("Documento", QStringLiteral("E1"));
    ASSERT_TRUE(grava());
    const QString grupo = ultimo("documentoauxiliar");
    e.B.executa(QStringLiteral("update recpag set %1 where documento='E1'").arg(QLatin1String(c.outra)));
    edita("E1");
    if (c.historico) poe("historico", QString::fromLatin1(c.historico));
    ASSERT_TRUE(grava());
    QStringList esperadas;
    for (const QString& l : c.parcelas) esperadas << grupo + l;
    EXPECT_EQ(e.B.linhas("select concat(documento,'|',empresa,'|',round(valorprevisto,2),'|',round(valorreal,2),'|',"
                         "datapagamento) from recpag where tipolancamento='DISTRIBUIDO' order by documento"),
              esperadas);
    EXPECT_EQ(e.B.linhas("select tipolancamento,documentoauxiliar from recpag where documento='E1'"),
              QStringList{"DISTRIBUIDOR|" + grupo});
  }
}

// A run of saves, edits and deletions chosen at random, then checked from
// outside: a Python script recomputes every apportionment group from the rules
// and checks both rows of every transfer pair; and the re-sorting on close
// leaves no entry whose payment contradicts its kind.
TEST_F(CprRateio, SequenciaAleatoriaConferidaPorFora) {
  p.executa("insert into rateio (empresarateio,secundario,empresa,principalratiar,secundarioratiar,percentual) values "
            "('','MERCADORIAS','LOJA','VENDAS','MERCADORIAS',33.33),('','MERCADORIAS','FILIAL','GERAL','DIVERSOS',33.33),"
            "('','MERCADORIAS','LOJA','GERAL','DIVERSOS',33.34)");
  for (int i = 1; i <= 4; ++i)
    p.executa(QStringLiteral("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,"
                             "datavencimento,datapagamento,tipolancamento,empresa,clienteconta,documentoauxiliar,conciliado) "
                             "values ('3','T%1a','LOJA',%2,%2,'2026-06-10','2026-06-10','2026-06-10','NORMAL','LOJA',"
                             "'BANCO 1','DOC-0000%1/a0','NÃO'),('4','T%1b','LOJA',%2,%2,'2026-06-10','2026-06-10',"
                             "'2026-06-10','NORMAL','LOJA','CAIXA','DOC-0000%1/a0','NÃO')")
                  .arg(i)
                  .arg(100 * i));
  std::mt19937 sorte(87);
  auto ate = [&sorte](int n) { return int(sorte() % unsigned(n)); };
  const TipoConta listas[] = {TipoConta::Pagar, TipoConta::Receber, TipoConta::ComissaoPagar, TipoConta::Pagas};
  const char* itens[][3] = {{"ALUGUEL", "DIVERSOS", "ALUGUEL"}, {"MERCADORIAS", "DIVERSOS", "MERCADORIAS"},
                            {"VENDEDORES", "DIVERSOS", "VENDEDORES"}, {"ALUGUEL", "DIVERSOS", "DIVERSOS"}};
  int gravados = 0, editados = 0, excluidos = 0;
  for (int passo = 0; passo < 80; ++passo) {
    SCOPED_TRACE(passo);
    const int l = ate(4);
    modulo(listas[l]);
    p.roteiro.limpa();
    const int acao = ate(10);
    // The rows of the list an edit or a deletion may take: no share.
    QList<int> linhas;
    for (int i = 1; i <= m_->RecPag.RecordCount(); ++i) {
      m_->RecPag.SetRecNo(i);
      if (campo("Tipolancamento") != u"DISTRIBUIDO") linhas << i;
    }
    if (acao < 5 || linhas.isEmpty()) {
      nova(double(1000 + ate(200000)) / 100);
      poe("Custosecundario", QLatin1String(itens[l][ate(3)]));
      if (l == 1) poe("CustoPrincipal", QStringLiteral("VENDAS"));
      if (ate(2)) {
        poe("DATAPAGAMENTO", QDate(2026, 6, 15));
        poe("VALORREAL", m_->RecPag.FieldByName(QStringLiteral("VALORPREVISTO"))->AsFloat());
      }
      ASSERT_TRUE(grava()) << p.roteiro.textos().join(u'\n').toStdString();
      ++gravados;
    } else if (acao < 8) {
      m_->RecPag.SetRecNo(linhas[ate(int(linhas.size()))]);
      m_->RecPag.Edit();
      const double valor = double(500 + ate(100000)) / 100;
      if (campo("Documentoauxiliar").startsWith(QLatin1String("DOC"))) {
        poe("VALORREAL", valor);
        poe("VALORPREVISTO", valor);
      } else {
        poe("VALORPREVISTO", valor);
        if (m_->RecPag.FieldByName(QStringLiteral("VALORREAL"))->AsFloat() > 0) poe("VALORREAL", valor);
        if (ate(2)) poe("Custosecundario", QLatin1String(itens[l][ate(3)]));
      }
      ASSERT_TRUE(grava()) << p.roteiro.textos().join(u'\n').toStdString();
      ++editados;
    } else {
      m_->RecPag.SetRecNo(linhas[ate(int(linhas.size()))]);
      if (campo("Documentoauxiliar").startsWith(QLatin1String("DOC"))) p.roteiro.responde(QStringLiteral("SIM"));
      m_->RecPag.Delete();
      ++excluidos;
    }
  }
  EXPECT_GT(gravados, 20);
  EXPECT_GT(editados, 10);
  EXPECT_GT(excluidos, 5);
  // The rules and the rows, as tab-separated files, for the script.
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  auto exporta = [&](const QString& Arquivo, const QString& Colunas, const QString& Tabela) {
    QFile f(pasta.filePath(Arquivo));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QStringList colunas;
    for (const QString& c : Colunas.split(u',')) colunas << QStringLiteral("coalesce(%1,'')").arg(c);
    QStringList linhasTsv{QString(Colunas).replace(u',', u'\t')};
    linhasTsv += linhas(QStringLiteral("select concat_ws(char(9),%1) from %2").arg(colunas.join(u','), Tabela));
    f.write(linhasTsv.join(u'\n').toUtf8() + '\n');
  };
  exporta(QStringLiteral("rateio.tsv"),
          QStringLiteral("recno,empresarateio,secundario,empresa,principalratiar,secundarioratiar,percentual"),
          QStringLiteral("rateio"));
  exporta(QStringLiteral("recpag.tsv"),
          QStringLiteral("documento,empresa,tipo,tipolancamento,documentoauxiliar,custoprincipal,custosecundario,"
                         "valorprevisto,valorreal,conciliado,datavencimento,datapagamento"),
          QStringLiteral("recpag"));
  QProcess py;
  py.start(QStringLiteral("python3"),
           {QStringLiteral(KV_FINANCE_TESTES) + QStringLiteral("/confere_lancamentos.py"), pasta.path()});
  ASSERT_TRUE(py.waitForFinished(30000));
  EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardOutput().toStdString() << py.readAllStandardError().toStdString();
  EXPECT_GT(valor("select count(*) from recpag where tipolancamento='DISTRIBUIDOR'").toInt(), 3);
  // The re-sorting on close still leaves every kind in step with its payment.
  ASSERT_TRUE(m_->Translacao());
  EXPECT_TRUE(contradicoes(p).isEmpty()) << contradicoes(p).join(u' ').toStdString();
}

// ---- Commands of the detail panel and the grid

// Runs a settlement the posting must refuse, with the messages of this run only.
static void baixaRecusada(Partida& P, const std::function<void()>& Baixa) {
  P.roteiro.limpa();
  try {
    Baixa();
    ADD_FAILURE() << "baixado";
  } catch (const EAbort&) {
  }
}

// a0's list shows P1 open while 12 receives 80 of it: a0's "Realizado" or
// "Conciliado" is refused naming 12's payment, and 12's payment stays.
TEST_F(CprLancamento, BaixaDoQueOutraEstacaoPagouNaoPagaDeNovo) {
  kvtest::DuasEstacoes e(p.amb);
  const struct {
    const char* nome;
    TipoConta lista;
    const char* tipo;  // as read, and as 12 leaves it paid
    const char* pago;
    const char* cliente;
    std::function<void()> baixa;
  } casos[] = {{"Realizado", TipoConta::Pagar, "1", "3", "FORNECEDOR X", [this] { m_->Realiza(); }},
               {"Conciliado", TipoConta::Pagar, "1", "3", "FORNECEDOR X", [this] { m_->Concilia(); }},
               // The expected amount typed on the entry read open: not put under 12's payment.
               {"Valor previsto digitado", TipoConta::Pagar, "1", "3", "FORNECEDOR X",
                [this] {
                  m_->RecPag.Edit();
                  poe("VALORPREVISTO", 120);
                  m_->RecPag.Post();
                }},
               {"Fundos perdidos", TipoConta::Receber, "2", "4", "JOAO", [this] {
                  for (int i = 0; i < 2; ++i) p.roteiro.responde(QStringLiteral("SIM"));
                  m_->EnviaPerdido();
                }}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    leP1Aberto(c.lista, c.tipo, c.cliente);
    if (HasFatalFailure()) return;
    e.B.executa(QStringLiteral("update recpag set tipo='%1',valorreal=80,datapagamento='2026-06-14' where documento='P1'")
                    .arg(QLatin1String(c.pago)));
    baixaRecusada(p, c.baixa);
    EXPECT_TRUE(p.roteiro.textos().join("|").contains(
        QStringLiteral("o lançamento [P1] foi baixado em outra estação (pago R$ 80,00 em 14/06/2026); nada foi gravado !!!")))
        << p.roteiro.textos().join("|").toStdString();
    EXPECT_EQ(valor("select concat(tipo,'|',round(valorreal,2),'|',datapagamento,'|',conciliado,'|',"
                    "round(valorprevisto,2)) from recpag"),
              QLatin1String(c.pago) + QStringLiteral("|80.00|2026-06-14|NÃO|100.00"));
    m_->RecPag.Cancel();
  }
}

// a0's list shows P1 open for 100 while 12 raises it to 120: a0's settlement at
// the amount it read ("Realizado", "Conciliado", the pay date's double click) is
// refused naming both amounts, and P1 stays open for 120.
TEST_F(CprLancamento, BaixaDoValorQueOutraEstacaoAlterouNaoPagaOValorAntigo) {
  kvtest::DuasEstacoes e(p.amb);
  const struct {
    const char* nome;
    std::function<void()> baixa;
  } casos[] = {{"Realizado", [this] { m_->Realiza(); }},
               {"Conciliado", [this] { m_->Concilia(); }},
               {"Duplo clique no pagamento", [this] {
                  m_->DuploClique(QStringLiteral("DATAPAGAMENTO"));
                  m_->Grava();
                }}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from recpag");
    p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datavencimento,datapagamento,"
              "tipolancamento,empresa,clienteconta,conciliado) values "
              "('1','P1','FORNECEDOR X',100,0,'2026-06-20',null,'NORMAL','LOJA','BANCO 1','NÃO')");
    modulo(TipoConta::Pagar);
    ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("P1")));
    e.B.executa("update recpag set valorprevisto=120 where documento='P1'");
    baixaRecusada(p, c.baixa);
    EXPECT_TRUE(p.roteiro.textos().join("|").contains(
        QStringLiteral("o valor previsto do lançamento [P1] foi alterado em outra estação de R$ 100,00 para R$ 120,00; "
                       "nada foi gravado !!!")))
        << p.roteiro.textos().join("|").toStdString();
    EXPECT_EQ(valor("select concat(tipo,'|',round(valorprevisto,2),'|',round(valorreal,2),'|',"
                    "coalesce(datapagamento,'-'),'|',conciliado) from recpag"),
              QStringLiteral("1|120.00|0.00|-|NÃO"));
    m_->RecPag.Cancel();
  }
}

// a0's list shows L1 as read while 12 changes its payment: the kind a0's
// "Ativar Fundos Perdidos" picks from the payment it read ("4" paid, "2" not),
// or a0's reconciliation of the payment it read, is refused, and L1 stays as 12
// left it.
TEST_F(CprLancamento, AtivarOuConciliarOQueOutraEstacaoMudouOPagamentoNaoGrava) {
  kvtest::DuasEstacoes e(p.amb);
  const struct {
    const char* nome;
    TipoConta lista;
    const char* lido;   // tipo,valorreal,datapagamento as a0 reads them
    const char* outra;  // what 12 stores meanwhile
    std::function<void()> comando;
    const char* aviso;
    const char* fica;
  } casos[] = {
      {"ativar, pagamento desfeito", TipoConta::Perdido, "'8',80,'2026-06-14'", "valorreal=0,datapagamento=null",
       [this] {
         p.roteiro.responde(QStringLiteral("SIM"));
         m_->AtivaPerdido();
       },
       "o pagamento do lançamento [L1] foi desfeito em outra estação; nada foi gravado !!!", "8|0.00|-|NÃO"},
      {"ativar, pago em outra estação", TipoConta::Perdido, "'8',0,null", "valorreal=80,datapagamento='2026-06-14'",
       [this] {
         p.roteiro.responde(QStringLiteral("SIM"));
         m_->AtivaPerdido();
       },
       "o lançamento [L1] foi baixado em outra estação (pago R$ 80,00 em 14/06/2026); nada foi gravado !!!",
       "8|80.00|2026-06-14|NÃO"},
      {"conciliar, pagamento desfeito", TipoConta::Recebido, "'4',90,'2026-06-14'",
       "tipo='2',valorreal=0,datapagamento=null", [this] { m_->Concilia(); },
       "o pagamento do lançamento [L1] foi desfeito em outra estação; nada foi gravado !!!", "2|0.00|-|NÃO"},
      // An edit of the payment read (its amount, its date, or the expected
      // amount the difference is weighed against) is not written over the
      // payment 12 undid: a paid amount with no date, or a date with nothing
      // paid, would be left on an open entry.
      {"valor pago digitado, pagamento desfeito", TipoConta::Recebido, "'4',90,'2026-06-14'",
       "tipo='2',valorreal=0,datapagamento=null", [this] { alteraPagamento("VALORREAL", 80); },
       "o pagamento do lançamento [L1] foi desfeito em outra estação; nada foi gravado !!!", "2|0.00|-|NÃO"},
      {"data de pagamento digitada, pagamento desfeito", TipoConta::Recebido, "'4',90,'2026-06-14'",
       "tipo='2',valorreal=0,datapagamento=null",
       [this] { alteraPagamento("DATAPAGAMENTO", QDate(2026, 6, 15)); },
       "o pagamento do lançamento [L1] foi desfeito em outra estação; nada foi gravado !!!", "2|0.00|-|NÃO"},
      {"valor previsto digitado, pagamento desfeito", TipoConta::Recebido, "'4',90,'2026-06-14'",
       "tipo='2',valorreal=0,datapagamento=null", [this] { alteraPagamento("VALORPREVISTO", 100); },
       "o pagamento do lançamento [L1] foi desfeito em outra estação; nada foi gravado !!!", "2|0.00|-|NÃO"},
      // The expected amount typed against the 90 a0 read, while 12 made the
      // payment 80: the difference a0 was asked about is not the entry's.
      {"valor previsto digitado, valor pago mudado", TipoConta::Recebido, "'4',90,'2026-06-14'", "valorreal=80",
       [this] { alteraPagamento("VALORPREVISTO", 100); },
       "o valor pago do lançamento [L1] foi alterado em outra estação de R$ 90,00 para R$ 80,00; nada foi gravado !!!",
       "4|80.00|2026-06-14|NÃO"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from recpag");
    p.executa(QStringLiteral("insert into recpag (tipo,valorreal,datapagamento,documento,cliente,valorprevisto,"
                             "datavencimento,tipolancamento,empresa,clienteconta,conciliado) values "
                             "(%1,'L1','JOAO',90,'2026-05-01','NORMAL','LOJA','CAIXA','NÃO')")
                  .arg(QLatin1String(c.lido)));
    modulo(c.lista);
    ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("L1")));
    e.B.executa(QStringLiteral("update recpag set %1 where documento='L1'").arg(QLatin1String(c.outra)));
    baixaRecusada(p, c.comando);
    EXPECT_TRUE(p.roteiro.textos().join("|").contains(QString::fromUtf8(c.aviso)))
        << p.roteiro.textos().join("|").toStdString();
    EXPECT_EQ(valor("select concat(tipo,'|',round(valorreal,2),'|',coalesce(datapagamento,'-'),'|',conciliado) from "
                    "recpag"),
              QString::fromUtf8(c.fica));
    m_->RecPag.Cancel();
  }
}

// a0's list shows P1 open (or received) while 12 receives it (or undoes the
// receipt): a0's new account or form of payment, chosen on the entry as a0 read
// it, is refused and P1 keeps 12's payment in BANCO 1 (where the receipt was
// moved to the new account's balance); a0's new history still goes through.
TEST_F(CprLancamento, ContaOuFormaDoQueOutraEstacaoMudouOPagamentoNaoGrava) {
  kvtest::DuasEstacoes e(p.amb);
  p.executa("delete from conta where clienteconta='BANCO 9'");
  p.executa("insert into conta (empresa,clienteconta,tipo) values ('LOJA','BANCO 9','C')");
  p.executa("delete from formapag where descricao='PIX'");
  p.executa("insert into formapag (empresa,descricao) values ('','PIX')");
  const struct {
    const char* nome;
    TipoConta lista;
    const char* lido;   // tipo,valorreal,datapagamento as a0 reads them
    const char* outra;  // what 12 stores meanwhile
    const char *campo, *valor;
    const char* aviso;  // none: saved
    const char* fica;
  } casos[] = {
      {"conta, recebido em outra estação", TipoConta::Receber, "'2',0,null",
       "tipo='4',valorreal=80,datapagamento='2026-06-14'", "Clienteconta", "BANCO 9",
       "o lançamento [P1] foi baixado em outra estação (pago R$ 80,00 em 14/06/2026); nada foi gravado !!!",
       "4|80.00|2026-06-14|BANCO 1|-|"},
      {"forma, recebido em outra estação", TipoConta::Receber, "'2',0,null",
       "tipo='4',valorreal=80,datapagamento='2026-06-14'", "Formapagamento", "PIX",
       "o lançamento [P1] foi baixado em outra estação (pago R$ 80,00 em 14/06/2026); nada foi gravado !!!",
       "4|80.00|2026-06-14|BANCO 1|-|"},
      {"conta, recebimento desfeito", TipoConta::Recebido, "'4',90,'2026-06-14'",
       "tipo='2',valorreal=0,datapagamento=null", "Clienteconta", "BANCO 9",
       "o pagamento do lançamento [P1] foi desfeito em outra estação; nada foi gravado !!!", "2|0.00|-|BANCO 1|-|"},
      // A payment only corrected at 12 keeps 12's amount beside a0's account.
      {"conta, valor recebido mudado", TipoConta::Recebido, "'4',90,'2026-06-14'", "valorreal=80", "Clienteconta",
       "BANCO 9", nullptr, "4|80.00|2026-06-14|BANCO 9|-|"},
      {"histórico, recebido em outra estação", TipoConta::Receber, "'2',0,null",
       "tipo='4',valorreal=80,datapagamento='2026-06-14'", "Historico", "DESTA ESTAÇÃO", nullptr,
       "4|80.00|2026-06-14|BANCO 1|-|DESTA ESTAÇÃO"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from recpag");
    p.executa(QStringLiteral("insert into recpag (tipo,valorreal,datapagamento,documento,cliente,valorprevisto,"
                             "datavencimento,tipolancamento,empresa,clienteconta,conciliado) values "
                             "(%1,'P1','JOAO',90,'2026-06-20','NORMAL','LOJA','BANCO 1','NÃO')")
                  .arg(QLatin1String(c.lido)));
    modulo(c.lista);
    ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("P1")));
    e.B.executa(QStringLiteral("update recpag set %1 where documento='P1'").arg(QLatin1String(c.outra)));
    p.roteiro.limpa();
    m_->RecPag.Edit();
    poe(c.campo, QString::fromUtf8(c.valor));
    EXPECT_EQ(grava(), c.aviso == nullptr) << p.roteiro.textos().join("|").toStdString();
    if (c.aviso)
      EXPECT_TRUE(p.roteiro.textos().join("|").contains(QString::fromUtf8(c.aviso)))
          << p.roteiro.textos().join("|").toStdString();
    EXPECT_EQ(valor("select concat(tipo,'|',round(valorreal,2),'|',coalesce(datapagamento,'-'),'|',clienteconta,'|',"
                    "coalesce(formapagamento,'-'),'|',coalesce(historico,'')) from recpag"),
              QString::fromUtf8(c.fica));
    cancela();
  }
}

// a0's list shows P1 while 12 deletes it: a0's "Realizado", "Conciliado",
// "Fundos Perdidos" or "Ativar Fundos Perdidos" writes nothing, so it is refused
// naming the deletion instead of being reported as saved, and no row comes back.
TEST_F(CprLancamento, AlteracaoDoQueOutraEstacaoExcluiuNaoGrava) {
  kvtest::DuasEstacoes e(p.amb);
  const auto sim = [this](int Vezes) {
    for (int i = 0; i < Vezes; ++i) p.roteiro.responde(QStringLiteral("SIM"));
  };
  const struct {
    const char* nome;
    TipoConta lista;
    const char* tipo;
    const char* cliente;
    std::function<void()> comando;
  } casos[] = {{"Realizado", TipoConta::Pagar, "1", "FORNECEDOR X", [this] { m_->Realiza(); }},
               {"Conciliado", TipoConta::Pagar, "1", "FORNECEDOR X", [this] { m_->Concilia(); }},
               {"Fundos perdidos", TipoConta::Receber, "2", "JOAO", [&, this] {
                  sim(2);
                  m_->EnviaPerdido();
                }},
               {"Ativar fundos perdidos", TipoConta::Perdido, "8", "JOAO", [&, this] {
                  sim(1);
                  m_->AtivaPerdido();
                }}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    leP1Aberto(c.lista, c.tipo, c.cliente);
    if (HasFatalFailure()) return;
    const QString recno = valor("select recno from recpag");
    e.B.executa(QStringLiteral("delete from recpag where documento='P1'"));
    baixaRecusada(p, c.comando);
    EXPECT_TRUE(p.roteiro.textos().join("|").contains(QStringLiteral("o lançamento (Registro=") + recno +
                                                      QStringLiteral(") foi excluído em outra estação; nada foi gravado !!!")))
        << p.roteiro.textos().join("|").toStdString();
    EXPECT_EQ(valor("select count(*) from recpag"), QStringLiteral("0"));
    m_->RecPag.Cancel();
  }
}

// a0 stores an entry of LOJA, new or moved from FILIAL, from the companies
// its program listed, while 12 renames LOJA to MATRIZ (its entries following)
// or deletes it, before a0's posting or while it reads the company: the entry
// is refused with nothing stored, where it went in under a name no company
// bears.
TEST_F(CprLancamento, EmpresaRenomeadaOuExcluidaNoutraEstacaoNaoGrava) {
  kvtest::DuasEstacoes e(p.amb);
  const QStringList renomeia{"update empresa set descricao='MATRIZ' where descricao='LOJA'",
                             "update recpag set empresa='MATRIZ' where empresa='LOJA'"};
  const QStringList exclui{"delete from empresa where descricao='LOJA'"};
  modulo(TipoConta::Receber);
  for (const QStringList* pela12 : {&renomeia, &exclui})
    for (const bool durante : {false, true})
      for (const bool movida : {false, true}) {
        SCOPED_TRACE(pela12->first().toStdString() + (durante ? ", durante" : ", antes") +
                     (movida ? ", movida" : ", nova"));
        p.executa("delete from recpag");
        p.executa("delete from empresa where descricao in ('LOJA','MATRIZ')");
        p.executa("insert into empresa (descricao,ativo) values ('LOJA','S')");
        p.roteiro.limpa();
        nova();
        poe("Documento", QStringLiteral("REF"));
        if (movida) {
          poe("Empresa", QStringLiteral("FILIAL"));
          ASSERT_TRUE(grava()) << p.roteiro.textos().join("|").toStdString();
          edita("REF");
        }
        poe("Empresa", QStringLiteral("LOJA"));
        bool gravou = true;
        if (durante) {
          EXPECT_TRUE(e.B.antesOuSegurando(*pela12, true, "from empresa where descricao", [&] { gravou = grava(); }));
        } else {
          kvtest::AntesDoComando outra([](const QString&) { return true; }, [&] {
            for (const QString& sql : *pela12) e.B.executa(sql);
          });
          gravou = grava();
          EXPECT_TRUE(outra.disparou());
        }
        EXPECT_FALSE(gravou);
        EXPECT_TRUE(p.roteiro.textos().join("|").contains("a empresa [LOJA] foi excluída ou alterada em outra estação !!!"))
            << p.roteiro.textos().join("|").toStdString();
        EXPECT_EQ(e.B.linhas("select empresa from recpag"), movida ? QStringList{"FILIAL"} : QStringList());
        cancela();
      }
}

// 12 deletes (or renames) a register row a0's entry names after a0's rules
// found it, as a0's posting reads it again: the entry, new or edited, is
// refused with nothing stored (told in the gender of the row it names), where
// it was stored naming a row no longer there.
TEST_F(CprLancamento, RegistroReferidoExcluidoNoutraEstacaoNaoGrava) {
  kvtest::DuasEstacoes e(p.amb);
  const struct {
    const char *nome, *campo, *valor, *outra, *refusa;
  } casos[] = {
      {"conta", "Clienteconta", "BANCO 9", "delete from conta where clienteconta='BANCO 9'",
       "a conta corrente [BANCO 9] foi excluída ou alterada em outra estação !!!"},
      {"forma", "Formapagamento", "PIX", "update formapag set descricao='PIX 2' where descricao='PIX'",
       "a forma de pagamento [PIX] foi excluída ou alterada em outra estação !!!"},
      {"plano de contas", "Custosecundario", "Aluguel", "delete from ccustos where descricao='Aluguel'",
       "o plano de contas [Aluguel] foi excluído ou alterado em outra estação !!!"},
      {"centro de resultado", "CustoPrincipal", "SERVICOS", "delete from ccustop where descricao='SERVICOS'",
       "o centro de resultado [SERVICOS] foi excluído ou alterado em outra estação !!!"},
      {"cliente", "Cliente", "ZECA BAR", "delete from cliente where fantasia='ZECA BAR'",
       "o cliente [ZECA BAR] foi excluído ou alterado em outra estação !!!"},
      {"funcionário", "Cliente", "JOANA", "update vendedor set nome='JOANA S' where nome='JOANA'",
       "o funcionário [JOANA] foi excluído ou alterado em outra estação !!!"},
  };
  // The register rows the cases name, as the rules find them.
  const auto registros = [&] {
    p.executa("delete from conta where clienteconta='BANCO 9'");
    p.executa("insert into conta (empresa,clienteconta,tipo) values ('LOJA','BANCO 9','C')");
    p.executa("delete from formapag where descricao like 'PIX%'");
    p.executa("insert into formapag (empresa,descricao) values ('','PIX')");
    p.executa("delete from ccustos where descricao='Aluguel'");
    p.executa("insert into ccustos (descricao,tipox) values ('Aluguel','A')");
    p.executa("delete from ccustop where descricao in ('VENDAS','SERVICOS')");
    p.executa("insert into ccustop (descricao,tipox) values ('VENDAS','A'),('SERVICOS','A')");
    p.executa("delete from cliente where fantasia='ZECA BAR'");
    p.executa("insert into cliente (fantasia,nome,empresa,ativo) values ('ZECA BAR','ZECA BAR LTDA','LOJA','S')");
    p.executa("delete from vendedor where nome like 'JOANA%'");
    p.executa("insert into vendedor (nome,empresa) values ('JOANA','LOJA')");
  };
  modulo(TipoConta::Receber);
  for (const bool editando : {false, true})
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(c.nome) + (editando ? " editado" : " novo"));
      p.executa("delete from recpag");
      p.executa("delete from prisec");
      registros();
      p.roteiro.limpa();
      QString guardado;
      if (editando) {
        nova();
        poe("Documento", QStringLiteral("REF"));
        ASSERT_TRUE(grava()) << p.roteiro.textos().join("|").toStdString();
        guardado = valor(QStringLiteral("select coalesce(%1,'') from recpag").arg(QLatin1String(c.campo)));
        edita("REF");
      } else {
        nova();
        poe("Documento", QStringLiteral("REF"));
      }
      poe(c.campo, QString::fromUtf8(c.valor));
      // 12 writes as a0's posting begins, its rules passed.
      kvtest::AntesDoComando outra([](const QString&) { return true; },
                                   [&] { e.B.executa(QString::fromUtf8(c.outra)); });
      EXPECT_FALSE(grava());
      EXPECT_TRUE(outra.disparou());
      EXPECT_TRUE(p.roteiro.textos().join("|").contains(QString::fromUtf8(c.refusa)))
          << p.roteiro.textos().join("|").toStdString();
      EXPECT_EQ(e.B.linhas(QStringLiteral("select coalesce(%1,'') from recpag").arg(QLatin1String(c.campo))),
                editando ? QStringList{guardado} : QStringList());
      cancela();
      if (!editando) continue;
      // An edit that leaves the row named as read writes nothing of it: stored,
      // whatever 12 did to that row.
      registros();
      p.roteiro.limpa();
      edita("REF");
      poe(c.campo, QString::fromUtf8(c.valor));
      ASSERT_TRUE(grava()) << p.roteiro.textos().join("|").toStdString();
      edita("REF");
      poe("Documento", QStringLiteral("REF 2"));
      kvtest::AntesDoComando mesma([](const QString&) { return true; },
                                   [&] { e.B.executa(QString::fromUtf8(c.outra)); });
      EXPECT_TRUE(grava()) << p.roteiro.textos().join("|").toStdString();
      EXPECT_TRUE(mesma.disparou());
      EXPECT_EQ(e.B.valor("select documento from recpag"), "REF 2");
      cancela();
    }
}

TEST_F(CprLancamento, RealizadoConciliadoPerdidoEDuploClique) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datavencimento,datapagamento,"
            "tipolancamento,empresa,clienteconta,conciliado) values "
            "('1','P1','FORNECEDOR X',100,0,'2026-06-20',null,'NORMAL','LOJA','BANCO 1','NÃO'),"
            "('1','P2','FORNECEDOR X',50,0,'2026-06-20',null,'NORMAL','LOJA','BANCO 1','NÃO'),"
            "('3','G1','FORNECEDOR X',30,30,'2026-06-12','2026-06-12','NORMAL','LOJA','BANCO 1','SIM'),"
            "('2','R1','JOAO',70,0,'2026-06-15',null,'NORMAL','LOJA','CAIXA','NÃO'),"
            "('2','R2','JOAO',80,0,'2026-06-16',null,'NORMAL','LOJA','CAIXA','NÃO'),"
            "('8','L1','JOAO',90,0,'2026-05-01',null,'NORMAL','LOJA','CAIXA','NÃO'),"
            "('8','L2','JOAO',90,20,'2026-05-01','2026-06-14','NORMAL','LOJA','CAIXA','NÃO')");
  // "Realizado" settles at the expected amount, today: the payable becomes paid.
  modulo(TipoConta::Pagar);
  ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("P1")));
  m_->Realiza();
  EXPECT_EQ(valor("select concat(tipo,'|',round(valorreal,2),'|',datapagamento) from recpag where documento='P1'"),
            QStringLiteral("3|100.00|2026-06-15"));
  // "Conciliado" settles and reconciles without asking about a difference.
  ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("P2")));
  m_->Concilia();
  EXPECT_EQ(valor("select concat(tipo,'|',round(valorreal,2),'|',conciliado) from recpag where documento='P2'"),
            QStringLiteral("3|50.00|SIM"));
  // The double click: on "Con" of a reconciled row clears it; on an empty pay
  // date settles without reconciling; elsewhere it marks.
  modulo(TipoConta::Pagas);
  ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("G1")));
  p.roteiro.responde(QStringLiteral("SIM"));  // the reconciled row's edit is confirmed
  m_->DuploClique(QStringLiteral("Conciliado"));
  EXPECT_EQ(campo("Conciliado"), QStringLiteral("NÃO"));
  EXPECT_EQ(campo("DATAPAGAMENTO"), QStringLiteral("12/06/2026"));
  ASSERT_TRUE(grava());
  EXPECT_EQ(valor("select conciliado from recpag where documento='G1'"), QStringLiteral("NÃO"));
  modulo(TipoConta::Receber);
  ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("R1")));
  m_->DuploClique(QStringLiteral("DATAPAGAMENTO"));
  EXPECT_EQ(m_->RecPag.State(), dsEdit);
  EXPECT_DOUBLE_EQ(m_->RecPag.FieldByName(QStringLiteral("VALORREAL"))->AsFloat(), 70);
  EXPECT_EQ(campo("Conciliado"), QStringLiteral("NÃO"));
  ASSERT_TRUE(grava());
  EXPECT_EQ(valor("select tipo from recpag where documento='R1'"), QStringLiteral("4"));
  ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("R2")));
  const QString r2 = campo("recno");
  m_->DuploClique(QStringLiteral("Cliente"));
  EXPECT_EQ(valor("select anexado from recpag where documento='R2'"), QStringLiteral("Z"));
  EXPECT_EQ(linhas("select marca from " + p.amb.bancoTmp() + ".marcaa0"), QStringList{r2});
  EXPECT_FALSE(e_.MarcasVazias);
  m_->DuploClique(QStringLiteral("Documento"));
  EXPECT_EQ(valor("select anexado from recpag where documento='R2'"), QString());
  EXPECT_TRUE(linhas("select marca from " + p.amb.bancoTmp() + ".marcaa0").isEmpty());
  EXPECT_TRUE(e_.MarcasVazias);

  // Write-off: due today one question, due tomorrow two; "NAO" changes nothing.
  p.roteiro.limpa();
  p.executa("update recpag set tipo='2',valorreal=0,datapagamento=null where documento='R1'");
  modulo(TipoConta::Receber);
  ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("R1")));
  p.roteiro.responde(QStringLiteral("SIM"));
  m_->EnviaPerdido();
  EXPECT_EQ(p.roteiro.textos(), QStringList{QStringLiteral(
                                    "ANA, deseja enviar este evento para contas não recebidas ( fundos perdido ) ?")});
  EXPECT_EQ(valor("select tipo from recpag where documento='R1'"), QStringLiteral("8"));
  p.roteiro.limpa();
  ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("R2")));
  p.roteiro.responde(QStringLiteral("SIM"));
  p.roteiro.responde(QStringLiteral("NAO"));
  m_->EnviaPerdido();
  EXPECT_EQ(p.roteiro.textos().size(), 2);
  EXPECT_TRUE(p.roteiro.textos()[0].startsWith(QStringLiteral("ANA, não tem sentido enviar para fundos perdidos")));
  EXPECT_EQ(valor("select tipo from recpag where documento='R2'"), QStringLiteral("2"));
  ASSERT_EQ(log("fundos perdidos envio").size(), 1);
  EXPECT_TRUE(log("fundos perdidos envio")[0].endsWith(QStringLiteral("Cliente=JOAO Valor=70,00")));
  // Brought back: to "2" without a payment, to "4" with one.
  modulo(TipoConta::Perdido);
  for (const char* d : {"L1", "L2"}) {
    ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QLatin1String(d)));
    p.roteiro.responde(QStringLiteral("SIM"));
    m_->AtivaPerdido();
  }
  EXPECT_EQ(linhas("select concat(documento,':',tipo) from recpag where documento like 'L%' order by documento"),
            QStringList({"L1:2", "L2:4"}));
  EXPECT_EQ(log("fundos perdidos ativado").size(), 2);
  // In list 1 a distributed row asks before it is marked, never before it is unmarked.
  p.executa("update recpag set tipolancamento='DISTRIBUIDO' where documento='P1'");
  p.executa("update recpag set tipo='1',valorreal=0,datapagamento=null where documento='P1'");
  modulo(TipoConta::Pagar);
  ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("P1")));
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("SIM"));
  m_->DuploClique(QStringLiteral("Documento"));
  m_->DuploClique(QStringLiteral("Documento"));
  EXPECT_EQ(p.roteiro.textos(), QStringList{QStringLiteral(
                                    "ANA, Este Evento é do Tipo (DISTRIBUIDO) tem certeza de que quer gerar Cheque / Baixa ?")});
  EXPECT_TRUE(linhas("select marca from " + p.amb.bancoTmp() + ".marcaa0").isEmpty());
}

TEST_F(CprLancamento, MarcaQueFalhaVoltaComoEstava) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,datavencimento,tipolancamento,empresa) values "
            "('2','R1','JOAO',70,'2026-06-20','NORMAL','LOJA')");
  modulo(TipoConta::Receber);
  kv::teste::defineFalhaLancamento(
      [](const QString& Sql) { return Sql.startsWith(QLatin1String("update recpag set anexado")) ? 1146 : 0; });
  m_->DuploClique(QStringLiteral("Cliente"));
  kv::teste::defineFalhaLancamento({});
  ASSERT_EQ(p.roteiro.textos().size(), 1);
  EXPECT_TRUE(p.roteiro.textos()[0].startsWith(QStringLiteral("ANA, não foi possível marcar o lançamento !!!")));
  EXPECT_TRUE(linhas("select marca from " + p.amb.bancoTmp() + ".marcaa0").isEmpty());
  EXPECT_LT(PosicaoMarca(campo("recno")), 0);
  EXPECT_TRUE(e_.MarcasVazias);
}

// ---- The difference

TEST_F(CprLancamento, DiferencaEmLinhasDeCadaOpcao) {
  auto entrada = [this](TipoConta Lista, double Real, const char* Documento = "DOC-1") {
    tela.diferencaVisivel = false;
    modulo(Lista);
    p.roteiro.limpa();
    nova(100);
    poe("Documento", QLatin1String(Documento));
    poe("DATAPAGAMENTO", QDate(2026, 6, 15));
    poe("VALORREAL", Real);
    p.roteiro.responde(QStringLiteral("SIM"));
    ASSERT_FALSE(grava());  // the panel opens, the entry stays in edit
    tela.diferencaVisivel = true;
  };
  auto linhasD = [this] {
    return linhas("select concat(tipo,'|',round(valorprevisto,2),'|',coalesce(round(valorreal,2),'-'),'|',"
                  "coalesce(datapagamento,'-'),'|',datavencimento,'|',tipolancamento,'|',historico,'|',documento) from "
                  "recpag where documento like '%-D' order by recno");
  };
  // Paid 90,00 of 100,00, "A Pagar" ten days on: one open payable of 10,00,
  // the entry saved as paid.
  entrada(TipoConta::Pagar, 90);
  PainelDiferenca a = painelAPagar();
  EXPECT_TRUE(m_->LancaDiferenca(a).isEmpty());
  EXPECT_EQ(linhasD(), QStringList{"1|10.00|-|-|2026-06-25|NORMAL|Lançamento Automático de Diferença|DOC-1-D"});
  EXPECT_EQ(valor("select concat(tipo,'|',round(valorreal,2),'|',anexado) from recpag where documento='DOC-1'"),
            QStringLiteral("3|90.00|D"));
  EXPECT_EQ(m_->RecPag.State(), dsBrowse);
  // Paid 110,00: "Pago" closes the entry as the origin of rows of 100,00 and 10,00.
  p.executa("delete from recpag");
  entrada(TipoConta::Pagar, 110);
  PainelDiferenca b = a;
  b.Opcao = OpcaoDiferenca::Pago;
  EXPECT_TRUE(m_->LancaDiferenca(b).isEmpty());
  EXPECT_EQ(linhasD(), QStringList({"3|100.00|100.00|2026-06-15|2026-06-17|DISTRIBUIDO|DESPESAS ( Diferença Valor Original )|DOC-1-D",
                                    "3|10.00|10.00|2026-06-15|2026-06-17|DISTRIBUIDO|DIVERSOS Lanç. Autom. de Diferença |DOC-1-D"}));
  EXPECT_EQ(valor("select concat(tipo,'|',tipolancamento,'|',anexado,'|',operador) from recpag where documento='DOC-1'"),
            QStringLiteral("3|DISTRIBUIDOR|D|ANA"));
  // A receivable received short, "Pago": a paid payable on its due date.
  p.executa("delete from recpag");
  entrada(TipoConta::Receber, 90, "12345678901234567890");
  EXPECT_EQ(m_->LancaDiferenca(b), QStringLiteral("Diferença lançada em Contas Pagas !!!"));
  EXPECT_EQ(linhasD(), QStringList{"3|10.00|10.00|2026-06-17|2026-06-17|NORMAL|DIVERSOS Diferença Origem Recebido|"
                                   "123456789012345678-D"});
  EXPECT_EQ(valor("select concat(tipo,'|',tipolancamento) from recpag where documento='12345678901234567890'"),
            QStringLiteral("4|DISTRIBUIDOR"));
  // The entry's final save refused by the rules writes no difference row.
  p.executa("delete from recpag");
  entrada(TipoConta::Pagar, 90);
  libera = false;
  poe("DATAPAGAMENTO", QDate(2026, 6, 1));  // now a payment more than five days back
  semDireito("cprpagamentoretroativopagar");
  s_->Direitos.removeAll(QStringLiteral("cprpagamentoretroativopagar"));
  e_.RetroativoPagar = false;
  EXPECT_THROW(m_->LancaDiferenca(a), EAbort);
  EXPECT_TRUE(linhasD().isEmpty());
  EXPECT_EQ(entradas(), 0);
  EXPECT_EQ(m_->RecPag.State(), dsInsert);
  EXPECT_EQ(campo("Anexado"), QString());
  tela.diferencaVisivel = false;
}

// The panel's centre and plan are typed into lookups: one its lists do not
// offer (unregistered, or of the other side) refuses the difference naming it,
// nothing written and the entry still in edit; a registered one of the side,
// or of both sides, posts.
TEST_F(CprLancamento, DiferencaComCentroOuPlanoForaDaListaRecusada) {
  const struct {
    TipoConta lista;
    OpcaoDiferenca opcao;
    const char *principal, *secundario, *recusa;
  } casos[] = {
      {TipoConta::Pagar, OpcaoDiferenca::Pagar, "GERAIS", "DIVERSOS",
       "Centro de Resultado [GERAIS] não está cadastrado para despesas, escolha um da lista !!!"},
      {TipoConta::Pagar, OpcaoDiferenca::Pagar, "VENDAS", "DIVERSOS",
       "Centro de Resultado [VENDAS] não está cadastrado para despesas, escolha um da lista !!!"},
      {TipoConta::Pagar, OpcaoDiferenca::Pagar, "DESPESAS", "MERCADORIA",
       "Plano de Contas [MERCADORIA] não está cadastrado para despesas, escolha um da lista !!!"},
      {TipoConta::Receber, OpcaoDiferenca::Receber, "VENDAS", "ALUGUEL",
       "Plano de Contas [ALUGUEL] não está cadastrado para receitas, escolha um da lista !!!"},
      {TipoConta::Pagar, OpcaoDiferenca::Pagar, "DESPESAS", "ALUGUEL", nullptr},
      {TipoConta::Receber, OpcaoDiferenca::Receber, "VENDAS", "MERCADORIAS", nullptr},
      {TipoConta::Receber, OpcaoDiferenca::Receber, "GERAL", "", nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.principal) + "/" + c.secundario);
    p.executa("delete from recpag");
    tela.diferencaVisivel = false;
    modulo(c.lista);
    p.roteiro.limpa();
    nova(100);
    poe("Documento", QStringLiteral("DOC-1"));
    poe("DATAPAGAMENTO", QDate(2026, 6, 15));
    poe("VALORREAL", 90);
    p.roteiro.responde(QStringLiteral("SIM"));
    ASSERT_FALSE(grava());  // the panel opens, the entry stays in edit
    tela.diferencaVisivel = true;
    PainelDiferenca d = painelAPagar();
    d.Opcao = c.opcao;
    d.Principal = QLatin1String(c.principal);
    d.Secundario = QLatin1String(c.secundario);
    p.roteiro.limpa();
    if (c.recusa) {
      EXPECT_THROW(m_->LancaDiferenca(d), EAbort);
      EXPECT_EQ(p.roteiro.textos(), QStringList{QString::fromUtf8(c.recusa)});
      EXPECT_EQ(entradas(), 0);
      EXPECT_EQ(m_->RecPag.State(), dsInsert);
      cancela();
    } else {
      m_->LancaDiferenca(d);
      EXPECT_EQ(valor("select concat_ws('|',custoprincipal,custosecundario) from recpag where documento='DOC-1-D'"),
                QString::fromUtf8(c.principal) + u'|' + QString::fromUtf8(c.secundario));
    }
    tela.diferencaVisivel = false;
  }
}

// a0 is about to post the difference of DOC-1 (being settled, or stored)
// when station 12 posts it first: a0's is refused, naming the entry, and only
// 12's difference stays.
TEST_F(CprLancamento, DiferencaLancadaEmOutraEstacaoNaoSeRepete) {
  DuasEstacoes e(p.amb);
  PainelDiferenca a = painelAPagar();
  for (const bool emEdicao : {true, false}) {
    SCOPED_TRACE(emEdicao ? "em edição" : "gravado");
    p.executa("delete from recpag");
    p.executa(QStringLiteral("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,"
                             "datavencimento,datapagamento,tipolancamento,empresa,clienteconta,conciliado,custoprincipal,"
                             "custosecundario,formapagamento,anexado) values ('%1','DOC-1','FORNECEDOR X',100,%2,"
                             "'2026-06-01','2026-06-17',%3,'NORMAL','LOJA','BANCO 1','NÃO','DESPESAS','ALUGUEL','BOLETO',"
                             "'')")
                  .arg(emEdicao ? "1" : "3", emEdicao ? "0" : "90", emEdicao ? "null" : "'2026-06-15'"));
    tela.diferencaVisivel = false;
    modulo(emEdicao ? TipoConta::Pagar : TipoConta::Pagas);
    if (emEdicao) {
      edita("DOC-1");
      poe("DATAPAGAMENTO", QDate(2026, 6, 15));
      poe("VALORREAL", 90);
      p.roteiro.responde(QStringLiteral("SIM"));
      ASSERT_FALSE(grava());  // the difference panel opens, the entry stays in edit
    } else {
      ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("DOC-1")));
    }
    tela.diferencaVisivel = true;
    e.B.executa("update recpag set anexado=concat(coalesce(anexado,''),'D') where documento='DOC-1'");
    e.B.executa("insert into recpag (tipo,documento,valorprevisto,tipolancamento,historico) values "
                "('1','DOC-1-D',10,'NORMAL','Lançamento Automático de Diferença')");
    p.roteiro.limpa();
    EXPECT_THROW(m_->LancaDiferenca(a), EAbort);
    ASSERT_FALSE(p.roteiro.textos().isEmpty());
    EXPECT_TRUE(p.roteiro.textos().last().contains(
        QStringLiteral("a diferença do lançamento [DOC-1] já foi lançada em outra estação; nada foi gravado !!!")))
        << p.roteiro.textos().last().toStdString();
    EXPECT_EQ(linhas("select concat_ws('|',documento,round(valorprevisto,2),coalesce(anexado,'-')) from recpag "
                     "order by recno"),
              (QStringList{"DOC-1|100.00|D", "DOC-1-D|10.00|-"}));
    cancela();
    tela.diferencaVisivel = false;
  }
}

// DOC-1 paid 90,00 of 100,00: a0's list read it before any difference was
// posted. 12 posts the difference (its "D" stamp), lists the entry again and
// marks it for a cheque or a receipt. The mark goes in front of the stamp and
// leaves it, so a0's difference panel is still refused (the mark used to
// replace the stamp, and a0 posted the same 10,00 a second time). Unmarking,
// and the close of the payables that clears the grouping marks, give the
// stamp back as it was.
TEST_F(CprLancamento, MarcaGuardaACarimboDaDiferencaLancada) {
  DuasEstacoes e(p.amb);
  soDoc1("3", "90", "'2026-06-15'");
  modulo(TipoConta::Pagas);
  ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("DOC-1")));
  const QString recno = valor("select recno from recpag where documento='DOC-1'");
  const auto anexado = [&] { return valor("select coalesce(anexado,'-') from recpag where recno=" + recno); };

  // 12: the difference, then the entry listed again and marked.
  e.B.executa("update recpag set anexado=concat(coalesce(anexado,''),'D') where documento='DOC-1'");
  e.B.executa("insert into recpag (tipo,documento,valorprevisto,tipolancamento,historico) values "
              "('1','DOC-1-D',10,'NORMAL','Lançamento Automático de Diferença')");
  SessaoFinanceiro s12 = sessao();
  EstadoContas e12;
  TCprArquivos m12(s12, e12, &tela);
  m12.LigaRegras();
  PreparaTipoConta(e12, s12, TipoConta::Pagas, DadosDoTipoConta(TipoConta::Pagas).OrdemCampo);
  ValoresFiltroContas v;
  v.Especiais = ItensTipoEspecial().mid(0, 3);
  ASSERT_FALSE(m12.AplicaFiltro(v, QString()).Recusado());
  m12.AbrirContas(e12.OrdemLista);
  ASSERT_TRUE(m12.RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("DOC-1")));
  p.roteiro.limpa();
  m12.AlternaMarca();
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(anexado(), "ZD");

  // a0's panel, on the entry as it read it.
  tela.diferencaVisivel = true;
  p.roteiro.limpa();
  EXPECT_THROW(m_->LancaDiferenca(painelAPagar()), EAbort);
  ASSERT_FALSE(p.roteiro.textos().isEmpty());
  EXPECT_TRUE(p.roteiro.textos().last().contains(
      QStringLiteral("a diferença do lançamento [DOC-1] já foi lançada em outra estação; nada foi gravado !!!")))
      << p.roteiro.textos().last().toStdString();
  EXPECT_EQ(valor("select count(*) from recpag where documento='DOC-1-D'"), "1");
  tela.diferencaVisivel = false;

  // 12 unmarks; marked again, the payables' close clears the mark.
  m12.AlternaMarca();
  EXPECT_EQ(anexado(), "D");
  m12.AlternaMarca();
  EXPECT_EQ(anexado(), "ZD");
  ParametrosSql marcas;
  ExecutaSqlLancamento(ComandoLimpaAgrupamento({recno.toLongLong()}, marcas), marcas, p.rede());
  EXPECT_EQ(anexado(), "D");
  RemoveMarca(recno);
  p.executa("delete from " + p.amb.bancoTmp() + ".marcaa0");
}

// An open payable marked in the accounts list ("Z", or "ZD" with a difference
// posted before), then paid 90,00 of 100,00 with the difference declined: the
// entry's stamp becomes "D" and the mark stays in front of it (it used to be
// replaced, and the marked entry left the marked rows listed first).
TEST_F(CprLancamento, DiferencaRecusadaGuardaAMarcaDaLista) {
  const struct {
    const char *antes, *depois;
  } casos[] = {{"", "D"}, {"Z", "ZD"}, {"ZD", "ZD"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.antes);
    soDoc1("1", "0", "null");
    p.executa(QStringLiteral("update recpag set anexado='%1' where documento='DOC-1'").arg(QLatin1String(c.antes)));
    modulo(TipoConta::Pagar);
    edita("DOC-1");
    poe("DATAPAGAMENTO", QDate(2026, 6, 15));
    poe("VALORREAL", 90);
    p.roteiro.limpa();
    p.roteiro.responde(QStringLiteral("NAO"));
    EXPECT_TRUE(grava()) << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_EQ(valor("select concat(anexado,'|',tipo) from recpag where documento='DOC-1'"),
              QString(QString::fromLatin1(c.depois) + QStringLiteral("|3")));
  }
}

// a0 reads DOC-1 (unmarked, or marked in the list); 12 then marks it or takes
// the mark off, as its list writes it. a0's "D" (the difference declined on
// save, posted from the edit, or posted on the stored entry) is composed from
// the row as it stands: 12's mark stays, or stays off (the stamp used to be
// written from what a0 read, so 12's mark was lost, or a mark taken off came
// back).
TEST_F(CprLancamento, CarimboDaDiferencaGuardaAMarcaDeOutraEstacao) {
  DuasEstacoes e(p.amb);
  enum class Via { Recusada, LancadaNaEdicao, LancadaNoGravado };
  const struct {
    Via via;
    const char *lido, *doze, *depois;
  } casos[] = {
      {Via::Recusada, "", "update recpag set anexado=concat('Z',coalesce(anexado,'')) where documento='DOC-1'", "ZD"},
      {Via::Recusada, "Z", "update recpag set anexado=substring(anexado,2) where documento='DOC-1'", "D"},
      {Via::LancadaNaEdicao, "", "update recpag set anexado=concat('Z',coalesce(anexado,'')) where documento='DOC-1'",
       "ZD"},
      {Via::LancadaNaEdicao, "Z", "update recpag set anexado=substring(anexado,2) where documento='DOC-1'", "D"},
      {Via::LancadaNoGravado, "", "update recpag set anexado=concat('Z',coalesce(anexado,'')) where documento='DOC-1'",
       "ZD"},
      {Via::LancadaNoGravado, "Z", "update recpag set anexado=substring(anexado,2) where documento='DOC-1'", "D"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(int(c.via)) + " lido [" + c.lido + "]");
    const bool gravado = c.via == Via::LancadaNoGravado;
    soDoc1(gravado ? "3" : "1", gravado ? "90" : "0", gravado ? "'2026-06-15'" : "null");
    p.executa(QStringLiteral("update recpag set anexado='%1' where documento='DOC-1'").arg(QLatin1String(c.lido)));
    tela.diferencaVisivel = false;
    modulo(gravado ? TipoConta::Pagas : TipoConta::Pagar);
    p.roteiro.limpa();
    if (gravado) {
      ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("DOC-1")));
    } else {
      edita("DOC-1");
      poe("DATAPAGAMENTO", QDate(2026, 6, 15));
      poe("VALORREAL", 90);
    }
    if (c.via == Via::LancadaNaEdicao) {
      p.roteiro.responde(QStringLiteral("SIM"));
      ASSERT_FALSE(grava());  // the difference panel opens, the entry stays in edit
    }
    e.B.executa(QString::fromLatin1(c.doze));
    if (c.via == Via::Recusada) {
      p.roteiro.responde(QStringLiteral("NAO"));
      EXPECT_TRUE(grava()) << p.roteiro.textos().join(u'\n').toStdString();
    } else {
      tela.diferencaVisivel = true;
      EXPECT_NO_THROW(m_->LancaDiferenca(painelAPagar())) << p.roteiro.textos().join(u'\n').toStdString();
      tela.diferencaVisivel = false;
      EXPECT_EQ(valor("select count(*) from recpag where documento='DOC-1-D'"), "1");
    }
    EXPECT_EQ(valor("select concat(anexado,'|',tipo) from recpag where documento='DOC-1'"),
              QString(QString::fromLatin1(c.depois) + QStringLiteral("|3")));
    if (!gravado) EXPECT_EQ(m_->RecPag.FieldByName(QStringLiteral("Anexado"))->AsString(), QString::fromLatin1(c.depois));
  }
}

// anexado holds 5 characters. DOC-1 settled at till a0 and paid 90,00 of
// 100,00 carries "a0" and one "D" per difference posted: a difference goes on
// while the list's mark still fits in front, and the mark then goes on; one
// more is refused naming the entry, nothing written (it made "a0DDD", which
// the mark could not go in front of, and the mark was refused with the
// server's "encurte o texto" on a field the user never sees). A full anexado
// brought from outside is refused the mark clearly, kept whole.
TEST_F(CprLancamento, CarimbosDoAnexadoGuardamLugarParaAMarca) {
  const struct {
    const char *antes, *depois;
    bool lanca;
    const char* marcado;
  } casos[] = {{"a0D", "a0DD", true, "Za0DD"}, {"a0DD", "a0DD", false, "Za0DD"}, {"Za0DD", "Za0DD", false, nullptr},
               {"DDD", "DDDD", true, "ZDDDD"}, {"a0DDD", "a0DDD", false, "a0DDD"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.antes);
    soDoc1("3", "90", "'2026-06-15'");
    p.executa(QStringLiteral("update recpag set anexado='%1' where documento='DOC-1'").arg(QLatin1String(c.antes)));
    const auto anexado = [&] { return valor("select anexado from recpag where documento='DOC-1'"); };
    modulo(TipoConta::Pagas);
    ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("DOC-1")));
    tela.diferencaVisivel = true;
    p.roteiro.limpa();
    if (c.lanca) {
      EXPECT_NO_THROW(m_->LancaDiferenca(painelAPagar()));
      EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'\n').toStdString();
    } else {
      EXPECT_THROW(m_->LancaDiferenca(painelAPagar()), EAbort);
      ASSERT_FALSE(p.roteiro.textos().isEmpty());
      EXPECT_TRUE(p.roteiro.textos().last().contains(
          QStringLiteral("o lançamento [DOC-1] já tem todas as marcas de diferença que ele guarda (anexado \"") +
          QString::fromLatin1(c.antes) + QStringLiteral("\"): lance esta diferença como um lançamento novo")))
          << p.roteiro.textos().last().toStdString();
    }
    tela.diferencaVisivel = false;
    EXPECT_EQ(valor("select count(*) from recpag where documento='DOC-1-D'"), c.lanca ? "1" : "0");
    EXPECT_EQ(anexado(), QString::fromLatin1(c.depois));
    if (!c.marcado) continue;
    modulo(TipoConta::Pagas);
    ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("DOC-1")));
    p.roteiro.limpa();
    m_->AlternaMarca();
    EXPECT_EQ(anexado(), QString::fromLatin1(c.marcado));
    if (QString::fromLatin1(c.marcado).startsWith(u'Z')) {
      EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'\n').toStdString();
      m_->AlternaMarca();
      EXPECT_EQ(anexado(), QString::fromLatin1(c.depois));
    } else {
      EXPECT_EQ(p.roteiro.textos(),
                QStringList{QStringLiteral("ANA, o lançamento [DOC-1] não tem lugar para a marca (anexado \"") +
                            QString::fromLatin1(c.depois) + QStringLiteral("\" já está cheio): nada foi marcado !!!")});
    }
    EXPECT_TRUE(Variaveis->CbMarca.isEmpty());
  }
}

// The difference of a stored entry (not in edit) paid 90,00 of 100,00 is
// posted once: its own "D" mark written in the same posting is no other
// workstation's, so the open payable of 10,00 is written and the entry marked.
// One left unpaid (its edit cancelled with the panel open) has no difference:
// refused with a message, nothing written.
TEST_F(CprLancamento, DiferencaDeLancamentoGravadoELancada) {
  const struct {
    const char *tipo, *real, *pago;
    QStringList linhas, textos;
  } casos[] = {{"3", "90", "'2026-06-15'", {"DOC-1|100.00|D", "DOC-1-D|10.00|-"}, {}},
               {"1", "0", "null", {"DOC-1|100.00|-"},
                {"ANA, o lançamento [DOC-1] não tem diferença entre o valor previsto e o pago: nada foi lançado !!!"}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.real);
    soDoc1(c.tipo, c.real, c.pago);
    modulo(c.real == QLatin1String("0") ? TipoConta::Pagar : TipoConta::Pagas);
    ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("DOC-1")));
    tela.diferencaVisivel = true;
    p.roteiro.limpa();
    if (c.textos.isEmpty()) EXPECT_NO_THROW(m_->LancaDiferenca(painelAPagar()));
    else EXPECT_THROW(m_->LancaDiferenca(painelAPagar()), EAbort);
    EXPECT_EQ(p.roteiro.textos(), c.textos);
    EXPECT_EQ(linhas("select concat_ws('|',documento,round(valorprevisto,2),coalesce(nullif(anexado,''),'-')) from "
                     "recpag order by recno"),
              c.linhas);
    tela.diferencaVisivel = false;
  }
}

// a0's difference panel passed its check of the centre and plan when 12, as
// a0's posting begins, moves the centre to the revenue side or renames the
// plan: the difference is refused naming it, and nothing is written.
TEST_F(CprLancamento, DiferencaComCentroMudadoEmOutraEstacaoNaoGrava) {
  DuasEstacoes e(p.amb);
  for (const CadastroMudado& c : CentroEPlanoMudados(QStringLiteral("GERAL"), QStringLiteral("DIVERSOS"))) {
    SCOPED_TRACE(c.Muda.toStdString());
    p.executa("delete from recpag");
    p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,datavencimento,"
              "datapagamento,tipolancamento,empresa,clienteconta,conciliado,custoprincipal,custosecundario,"
              "formapagamento,anexado) values ('3','DOC-1','FORNECEDOR X',100,90,'2026-06-01','2026-06-17',"
              "'2026-06-15','NORMAL','LOJA','BANCO 1','NÃO','DESPESAS','ALUGUEL','BOLETO','')");
    modulo(TipoConta::Pagas);
    ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("DOC-1")));
    tela.diferencaVisivel = true;
    p.roteiro.limpa();
    {
      kvtest::AntesDoComando outra([](const QString&) { return true; },
                                   [&] { e.B.executa(c.Muda); });
      EXPECT_THROW(m_->LancaDiferenca(painelAPagar()), EAbort);
      EXPECT_TRUE(outra.disparou());
    }
    ASSERT_FALSE(p.roteiro.textos().isEmpty());
    EXPECT_TRUE(p.roteiro.textos().last().contains(c.Recusa)) << p.roteiro.textos().last().toStdString();
    EXPECT_EQ(linhas("select concat_ws('|',documento,coalesce(nullif(anexado,''),'-')) from recpag"),
              QStringList{"DOC-1|-"});
    e.B.executa(c.Desfaz);
    tela.diferencaVisivel = false;
  }
}

// a0's list read DOC-1 paid 90,00 of 100,00; 12 then moves it to another
// company, gives it another supplier or another document: the difference rows,
// which take those from the entry, are refused naming what it holds now, and
// nothing is written.
TEST_F(CprLancamento, DiferencaDeLancamentoMudadoEmOutraEstacaoNaoGrava) {
  DuasEstacoes e(p.amb);
  const struct {
    const char *muda, *recusa;
  } casos[] = {
      {"update recpag set empresa='FILIAL' where documento='DOC-1'",
       "o lançamento [DOC-1] foi alterado em outra estação: a empresa [LOJA] agora é [FILIAL]; nada foi gravado !!!"},
      {"update recpag set cliente='FORNECEDOR Y' where documento='DOC-1'",
       "o lançamento [DOC-1] foi alterado em outra estação: o cliente / fornecedor [FORNECEDOR X] agora é [FORNECEDOR "
       "Y]; nada foi gravado !!!"},
      {"update recpag set documento='DOC-2' where documento='DOC-1'",
       "o lançamento [DOC-1] foi alterado em outra estação: o documento [DOC-1] agora é [DOC-2]; nada foi gravado !!!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.muda);
    soDoc1("3", "90", "'2026-06-15'");
    modulo(TipoConta::Pagas);
    ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("DOC-1")));
    tela.diferencaVisivel = true;
    e.B.executa(QString::fromUtf8(c.muda));
    p.roteiro.limpa();
    EXPECT_THROW(m_->LancaDiferenca(painelAPagar()), EAbort);
    ASSERT_FALSE(p.roteiro.textos().isEmpty());
    EXPECT_TRUE(p.roteiro.textos().last().contains(QString::fromUtf8(c.recusa)))
        << p.roteiro.textos().last().toStdString();
    EXPECT_EQ(valor("select count(*) from recpag"), "1");
    EXPECT_EQ(valor("select coalesce(nullif(anexado,''),'-') from recpag"), "-");
    tela.diferencaVisivel = false;
  }
}

// ---- All or nothing

// Runs the step once to learn its statements, then again failing at each one
// of them in turn, from the same start: every table read is as it was.
class CprTudoOuNada : public CprRateio {
protected:
  QStringList estado() const {
    QStringList r;
    for (const char* t : {"recpag", "recpageco", "contador"})
      r << linhas(QStringLiteral("select * from %1 order by 1").arg(QLatin1String(t)));
    // The log row that tells a failure is written outside the transaction.
    r << linhas("select count(*) from lg062026 where operacao not like 'financeiro n%'");
    return r;
  }
  void cadaComando(const std::function<void()>& Prepara, const std::function<void()>& Passo, int Minimo) {
    Prepara();
    QStringList comandos;
    kv::teste::defineFalhaLancamento([&](const QString& Sql) {
      comandos << Sql;
      return 0;
    });
    Passo();
    kv::teste::defineFalhaLancamento({});
    ASSERT_GE(comandos.size(), Minimo) << comandos.join(u'\n').toStdString();
    for (int k = 0; k < comandos.size(); ++k) {
      SCOPED_TRACE(comandos[k].toStdString());
      Prepara();
      const QStringList antes = estado();
      int n = 0;
      kv::teste::defineFalhaLancamento([&](const QString&) { return n++ == k ? 1146 : 0; });
      try {
        Passo();
      } catch (const EAbort&) {
      }
      kv::teste::defineFalhaLancamento({});
      EXPECT_EQ(estado(), antes);
      ASSERT_FALSE(p.roteiro.textos().isEmpty());
      EXPECT_TRUE(p.roteiro.textos().last().contains(QStringLiteral("nada foi"))) << p.roteiro.textos().last().toStdString();
    }
  }
};

TEST_F(CprTudoOuNada, GravacaoComRateioEParDeTransferencia) {
  cadaComando(
      [this] {
        p.executa("delete from recpag");
        p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,datavencimento,"
                  "datapagamento,tipolancamento,empresa,clienteconta,documentoauxiliar,conciliado,custoprincipal,"
                  "custosecundario) values "
                  "('3','T1','LOJA',80,80,'2026-06-10','2026-06-10','2026-06-10','NORMAL','LOJA','BANCO 1',"
                  "'DOC-00001/a0','NÃO','DESPESAS','ALUGUEL'),"
                  "('4','T2','LOJA',80,80,'2026-06-10','2026-06-10','2026-06-10','NORMAL','LOJA','CAIXA','DOC-00001/a0',"
                  "'NÃO','','')");
        modulo(TipoConta::Pagas);
        p.roteiro.limpa();
      },
      [this] {
        edita("T1");
        poe("VALORREAL", 95.5);
        poe("VALORPREVISTO", 95.5);
        const bool gravou = grava();
        if (gravou) {
          EXPECT_EQ(linhas("select concat(documento,'=',round(valorprevisto,2),'/',round(valorreal,2)) from recpag where "
                           "documento like 'T%' order by documento"),
                    QStringList({"T1=95.50/95.50", "T2=95.50/95.50"}));
        } else {
          // The entry stays in edit with the values typed.
          EXPECT_EQ(m_->RecPag.State(), dsEdit);
          EXPECT_DOUBLE_EQ(m_->RecPag.FieldByName(QStringLiteral("VALORREAL"))->AsFloat(), 95.5);
          EXPECT_EQ(campo("Tipolancamento"), QStringLiteral("NORMAL"));
          cancela();
        }
      },
      8);
}

TEST_F(CprTudoOuNada, InclusaoComRateio) {
  cadaComando(
      [this] {
        p.executa("delete from recpag");
        modulo(TipoConta::Pagar);
        p.roteiro.limpa();
      },
      [this] {
        nova(1000);
        if (!grava()) {
          EXPECT_EQ(m_->RecPag.State(), dsInsert);
          EXPECT_TRUE(campo("id_recpag").isEmpty());
          cancela();
        }
      },
      10);
}

// An amount beyond what the money columns hold (the server kept 9999999999,9999
// without a word): the posting is refused naming the field, nothing of it is
// written, and the entry stays in insert with what was typed.
TEST_F(CprTudoOuNada, ValorQueNaoCabeNaColunaNaoGravaNadaDaInclusao) {
  p.executa("delete from recpag");
  modulo(TipoConta::Pagar);
  p.roteiro.limpa();
  nova(10);
  ASSERT_TRUE(grava());
  const QStringList antes = estado();
  nova(12345678901234.0);
  EXPECT_FALSE(grava());
  EXPECT_EQ(estado(), antes);
  ASSERT_FALSE(p.roteiro.textos().isEmpty());
  EXPECT_TRUE(p.roteiro.textos().last().contains(QStringLiteral("O campo [valorprevisto (tabela recpag)] recebeu um valor "
                                                                "fora do limite que ele guarda: nada foi gravado")))
      << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(m_->RecPag.State(), dsInsert);
  EXPECT_DOUBLE_EQ(m_->RecPag.FieldByName(QStringLiteral("VALORPREVISTO"))->AsFloat(), 12345678901234.0);
  // The amount corrected, the same entry goes in.
  poe("VALORPREVISTO", 1234567.5);
  ASSERT_TRUE(grava()) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(valor("select count(*) from recpag where round(valorprevisto,2)=1234567.50"), "1");
}

TEST_F(CprTudoOuNada, ExclusaoDoParDeTransferencia) {
  cadaComando(
      [this] {
        p.executa("delete from recpag");
        p.executa("delete from recpageco");
        p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,datavencimento,"
                  "datapagamento,tipolancamento,empresa,clienteconta,documentoauxiliar,conciliado) values "
                  "('3','T1','LOJA',80,80,'2026-06-10','2026-06-10','2026-06-10','DISTRIBUIDOR','LOJA','BANCO 1',"
                  "'DOC-00001/a0','NÃO'),"
                  "('4','T2','LOJA',80,80,'2026-06-10','2026-06-10','2026-06-10','NORMAL','LOJA','CAIXA','DOC-00001/a0',"
                  "'NÃO')");
        modulo(TipoConta::Pagas);
        p.roteiro.limpa();
      },
      [this] {
        ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("T1")));
        p.roteiro.responde(QStringLiteral("SIM"));
        try {
          m_->RecPag.Delete();
        } catch (const EAbort&) {
          EXPECT_EQ(campo("Documento"), QStringLiteral("T1"));  // still listed
        }
      },
      5);
}

TEST_F(CprTudoOuNada, LancamentoDaDiferenca) {
  cadaComando(
      [this] {
        p.executa("delete from recpag");
        modulo(TipoConta::Pagar);
        p.roteiro.limpa();
        tela.diferencaVisivel = false;
        nova(100);
        poe("Custosecundario", QStringLiteral("DIVERSOS"));
        poe("DATAPAGAMENTO", QDate(2026, 6, 15));
        poe("VALORREAL", 110);
        p.roteiro.responde(QStringLiteral("SIM"));
        ASSERT_FALSE(grava());
        tela.diferencaVisivel = true;
      },
      [this] {
        PainelDiferenca b;
        b.Opcao = OpcaoDiferenca::Pago;
        b.Principal = QStringLiteral("GERAL");
        b.Secundario = QStringLiteral("DIVERSOS");
        try {
          m_->LancaDiferenca(b);
        } catch (const EAbort&) {
          EXPECT_EQ(m_->RecPag.State(), dsInsert);
          EXPECT_EQ(campo("Tipolancamento"), QStringLiteral("NORMAL"));
          cancela();
        }
      },
      6);
}

// Two workstations saving at once: the other one starts its entry while this
// one's transaction is open, between its row and its number; it waits for this
// one where they meet and both store their entries with numbers of their own.
// Two workstations on one receivable: this one edits the history while "12"
// writes the note's number; this save keeps 12's number. Then both change the
// history: this one's stays, and its user is told once the posting ended.
TEST_F(CprLancamento, AlteracaoGuardaOQueOutraEstacaoGravou) {
  DuasEstacoes estacoes(p.amb);
  const EstacaoTeste& b = estacoes.B;
  modulo(TipoConta::Receber);
  nova();
  poe("Documento", QStringLiteral("ESTA"));
  ASSERT_TRUE(grava());
  edita("ESTA");
  poe("Historico", QStringLiteral("PRIMEIRA PARCELA"));
  b.executa("update recpag set nf='000777' where documento='ESTA'");
  ASSERT_TRUE(grava());
  EXPECT_EQ(b.linhas("select concat_ws('|',nf,historico) from recpag where documento='ESTA'"),
            QStringList{"000777|PRIMEIRA PARCELA"});
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join("\n").toStdString();

  edita("ESTA");
  poe("Historico", QStringLiteral("DESTA ESTAÇÃO"));
  b.executa("update recpag set historico='DA OUTRA' where documento='ESTA'");
  ASSERT_TRUE(grava());
  EXPECT_EQ(b.linhas("select concat_ws('|',nf,historico) from recpag where documento='ESTA'"),
            QStringList{"000777|DESTA ESTAÇÃO"});
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{"ANA, outra estação alterou o lançamento ESTA (Registro=" +
                        valor("select recno from recpag where documento='ESTA'") +
                        ") enquanto você o editava; ficou gravado o que você digitou:\r\ncampo [historico]: era "
                        "[PRIMEIRA PARCELA], a outra estação gravou [DA OUTRA], ficou [DESTA ESTAÇÃO]\r\nConfira o "
                        "registro !!!"});
}

// a0 edits or settles ESTA while 12 deletes it: the save is refused naming the
// deletion, and the entry is not stored again nor its settlement told as done.
TEST_F(CprLancamento, EdicaoDoQueOutraEstacaoExcluiuNaoGrava) {
  DuasEstacoes estacoes(p.amb);
  const struct {
    const char* nome;
    std::function<void()> grava;
  } casos[] = {{"histórico digitado",
                [this] {
                  edita("ESTA");
                  poe("Historico", QStringLiteral("DESTA ESTAÇÃO"));
                  m_->RecPag.Post();
                }},
               {"Realizado", [this] { m_->Realiza(); }}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from recpag");
    p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datavencimento,datapagamento,"
              "tipolancamento,empresa,clienteconta,conciliado) values "
              "('2','ESTA','JOAO',100,0,'2026-06-20',null,'NORMAL','LOJA','BANCO 1','NÃO')");
    modulo(TipoConta::Receber);
    ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("ESTA")));
    const QString recno = valor("select recno from recpag where documento='ESTA'");
    estacoes.B.executa("delete from recpag where documento='ESTA'");
    baixaRecusada(p, c.grava);
    EXPECT_TRUE(p.roteiro.textos().join("|").contains(QStringLiteral("o lançamento (Registro=") + recno +
                                                      QStringLiteral(") foi excluído em outra estação; nada foi gravado !!!")))
        << p.roteiro.textos().join("|").toStdString();
    EXPECT_EQ(entradas(), 0);
    cancela();
  }
}

// a0, without the right to change reconciled entries, edits P1 read as not
// reconciled while 12 reconciles it with the bank: the save is refused, and
// P1 keeps what was reconciled.
TEST_F(CprLancamento, AlteracaoDoQueOutraEstacaoConciliouNaoGrava) {
  DuasEstacoes estacoes(p.amb);
  semDireito("cpralterarconciliado");
  p.executa("delete from recpag");
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datavencimento,datapagamento,"
            "tipolancamento,empresa,clienteconta,conciliado,historico) values "
            "('3','P1','FORNECEDOR X',100,100,'2026-06-10','2026-06-10','NORMAL','LOJA','BANCO 1','NÃO','COMPRA')");
  modulo(TipoConta::Pagas);
  edita("P1");
  poe("historico", QStringLiteral("DESTA ESTAÇÃO"));
  estacoes.B.executa("update recpag set conciliado='SIM' where documento='P1'");
  baixaRecusada(p, [this] { m_->RecPag.Post(); });
  EXPECT_TRUE(p.roteiro.textos().join("|").contains(
      QStringLiteral("o lançamento [P1] foi conciliado em outra estação; nada foi gravado !!!")))
      << p.roteiro.textos().join("|").toStdString();
  EXPECT_EQ(valor("select concat(historico,'|',conciliado) from recpag"), QStringLiteral("COMPRA|SIM"));
  cancela();
}

TEST_F(CprLancamento, DuasEstacoesGravandoAoMesmoTempoGuardamNumerosDiferentes) {
  modulo(TipoConta::Pagar);
  bool feito = false, outraGravou = false;
  std::thread outra;
  kv::teste::defineFalhaLancamento([&](const QString& Sql) {
    if (feito || !Sql.startsWith(QLatin1String("update recpag set id_recpag"))) return 0;
    feito = true;
    outra = std::thread([&] {
      TZConnection conexao;
      conexao.Assign(KvDb->Rede);
      conexao.Connect();
      qint64 n = 0;
      conexao.ExecuteDirect(QStringLiteral("set timestamp=unix_timestamp('2026-06-15 10:00:00')"), n);
      SessaoFinanceiro s = *s_;
      s.Rede = &conexao;
      EstadoContas e;
      TCprArquivos m(s, e, nullptr);
      m.LigaRegras();
      PreparaTipoConta(e, s, TipoConta::Pagar, DadosDoTipoConta(TipoConta::Pagar).OrdemCampo);
      m.AbrirContas(e.OrdemLista);
      m.Inclui();
      for (const auto& [c, v] : {std::pair<const char*, QVariant>{"Empresa", QStringLiteral("LOJA")},
                                 {"Tipo", QStringLiteral("1")},
                                 {"Tipolancamento", QStringLiteral("NORMAL")},
                                 {"Conciliado", QStringLiteral("NÃO")},
                                 {"Documento", QStringLiteral("OUTRA")},
                                 {"VALORPREVISTO", 5.0},
                                 {"DATADOCUMENTO", QDate(2026, 6, 15)},
                                 {"DATAVENCIMENTO", QDate(2026, 6, 17)}})
        m.RecPag.FieldByName(QLatin1String(c))->SetValue(v);
      try {
        m.RecPag.Post();
        outraGravou = true;
      } catch (...) {
      }
      conexao.Disconnect();
    });
    // The other workstation reaches its statements while this one waits.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return 0;
  });
  nova();
  poe("Documento", QStringLiteral("ESTA"));
  EXPECT_TRUE(grava());
  if (outra.joinable()) outra.join();
  kv::teste::defineFalhaLancamento({});
  ASSERT_TRUE(feito);
  ASSERT_TRUE(outraGravou);
  const QStringList ids = linhas("select concat(documento,'|',id_recpag) from recpag order by documento");
  ASSERT_EQ(ids.size(), 2);
  EXPECT_NE(ids[0].section(u'|', 1), ids[1].section(u'|', 1));
  EXPECT_EQ(valor("select count(distinct id_recpag) from recpag"), QStringLiteral("2"));
  // A number an older row of recpag or of the archive holds already (numbered
  // the old way) is not taken again by the entry whose record number it is.
  const qint64 proximo = valor("select max(recno) from recpag").toLongLong() + 1;
  p.executa(QStringLiteral("update recpag set id_recpag=%1 where documento='ESTA'").arg(proximo));
  p.executa(QStringLiteral("insert into hstconta (id_recpag,documento) values (%1,'ARQUIVADA')").arg(proximo + 1));
  for (const char* d : {"TERCEIRA", "QUARTA"}) {
    nova();
    poe("Documento", QLatin1String(d));
    ASSERT_TRUE(grava());
  }
  EXPECT_EQ(valor("select recno from recpag where documento='QUARTA'").toLongLong(), proximo + 1);
  EXPECT_EQ(valor("select count(*) from (select id_recpag from recpag union all select id_recpag from hstconta) t"),
            valor("select count(distinct id_recpag) from (select id_recpag from recpag union all select id_recpag from "
                  "hstconta) t"));
}

// An entry tied to a service order of the accounts screen (the order's code as
// its group) is apportioned under that code when saved: its shares no longer
// make the save fail on a document too long ("OS-00000009/a0-001/002"), they
// are named by the apportionment's own number, and deleting the entry takes
// them along. The order's link stays on the entry.
TEST_F(CprRateio, LancamentoLigadoAOrdemDeServicoRateiaEExcluiAsParcelas) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,datavencimento,"
            "tipolancamento,empresa,custosecundario,custoprincipal,documentoauxiliar) values "
            "('1','NF 5','FORNECEDOR X',500,0,'2026-06-01','2026-06-20','NORMAL','LOJA','ALUGUEL','DESPESAS',"
            "'OS-00000009/a0')");
  modulo(TipoConta::Pagar);
  edita("NF 5");
  poe("Historico", QStringLiteral("aluguel de junho"));
  ASSERT_TRUE(grava()) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(valor("select concat(tipolancamento,'|',documentoauxiliar,'|',historico) from recpag where "
                  "documento='NF 5'"),
            QStringLiteral("DISTRIBUIDOR|OS-00000009/a0|aluguel de junho"));
  const QStringList feitas = parcelas();
  ASSERT_EQ(feitas.size(), 2);
  EXPECT_TRUE(feitas[0].startsWith(QStringLiteral("RTA-")) && feitas[0].contains(QStringLiteral("-001/002|LOJA|3|300.00")))
      << feitas[0].toStdString();
  EXPECT_EQ(valor("select count(*) from recpag where tipolancamento='DISTRIBUIDO' and "
                  "documentoauxiliar='OS-00000009/a0'"),
            QStringLiteral("2"));
  // Moved to an item without rules, it loses its shares and is a normal entry
  // again, still tied to its order; moved back, it is apportioned again.
  modulo(TipoConta::Pagar);
  edita("NF 5");
  poe("Custosecundario", QStringLiteral("DIVERSOS"));
  ASSERT_TRUE(grava()) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(valor("select concat(tipolancamento,'|',documentoauxiliar) from recpag where documento='NF 5'"),
            QStringLiteral("NORMAL|OS-00000009/a0"));
  EXPECT_TRUE(parcelas().isEmpty());
  edita("NF 5");
  poe("Custosecundario", QStringLiteral("ALUGUEL"));
  ASSERT_TRUE(grava()) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(parcelas().size(), 2);
  modulo(TipoConta::Pagar);
  ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("NF 5")));
  m_->RecPag.Delete();
  EXPECT_EQ(valor("select count(*) from recpag"), QStringLiteral("0"));
  // A DISTRIBUIDOR with no shares under its order's code (the origin of a posted
  // difference) keeps its launch type when moved to an item without rules.
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,datavencimento,"
            "datapagamento,tipolancamento,empresa,custosecundario,custoprincipal,documentoauxiliar,clienteconta) values "
            "('3','NF 6','FORNECEDOR X',500,500,'2026-06-01','2026-06-10','2026-06-10','DISTRIBUIDOR','LOJA','ALUGUEL',"
            "'DESPESAS','OS-00000010/a0','BANCO 1')");
  modulo(TipoConta::Pagas);
  edita("NF 6");
  poe("Custosecundario", QStringLiteral("DIVERSOS"));
  ASSERT_TRUE(grava()) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(valor("select concat(tipolancamento,'|',documentoauxiliar) from recpag where documento='NF 6'"),
            QStringLiteral("DISTRIBUIDOR|OS-00000010/a0"));
}

// The two entries of a transfer share one code: each apportioned under it
// keeps its own shares when the other is apportioned (again).
TEST_F(CprRateio, ParDeTransferenciaGuardaAsParcelasDeCadaLado) {
  p.executa("insert into rateio (empresarateio,secundario,empresa,principalratiar,secundarioratiar,percentual) values "
            "('','DOC','LOJA','GERAL','TARIFAS',100)");
  p.executa("insert into conta (clienteconta,ativa) values ('BANCO 2','S')");
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,datavencimento,"
            "datapagamento,tipolancamento,empresa,custosecundario,custoprincipal,documentoauxiliar,clienteconta,"
            "conciliado) values "
            "('3','DOC-00001','Transferência entre contas',250,250,'2026-06-10','2026-06-10','2026-06-10',"
            "'DISTRIBUIDOR','LOJA','DOC','DOC SAÍDA','DOC-00001','BANCO 1','NÃO'),"
            "('4','DOC-00001','Transferência entre contas',250,250,'2026-06-10','2026-06-10','2026-06-10',"
            "'DISTRIBUIDOR','LOJA','DOC','DOC SAÍDA','DOC-00001','BANCO 2','NÃO')");
  const auto lado = [this](TipoConta Lista, const char* Historico) {
    modulo(Lista);
    edita("DOC-00001");
    poe("Historico", QString::fromUtf8(Historico));
    ASSERT_TRUE(grava()) << p.roteiro.textos().join(u'\n').toStdString();
  };
  const auto tiposDasParcelas = [this] {
    return linhas("select tipo from recpag where tipolancamento='DISTRIBUIDO' and documentoauxiliar='DOC-00001' "
                  "order by tipo");
  };
  lado(TipoConta::Pagas, "saque");
  ASSERT_EQ(tiposDasParcelas(), QStringList({QStringLiteral("3")}));
  lado(TipoConta::Recebido, "depósito");
  EXPECT_EQ(tiposDasParcelas(), QStringList({QStringLiteral("3"), QStringLiteral("4")}));
  lado(TipoConta::Pagas, "saque de junho");
  EXPECT_EQ(tiposDasParcelas(), QStringList({QStringLiteral("3"), QStringLiteral("4")}));
}

// The new instalments of one distribution share its code: one deleted before
// it was apportioned leaves the shares of the other, apportioned; that one
// deleted takes them along.
TEST_F(CprRateio, ExclusaoNaoLevaAsParcelasDeOutraOrigemDoMesmoCodigo) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,datavencimento,"
            "datapagamento,tipolancamento,empresa,documentoauxiliar,conciliado) values "
            "('2','VN-5-F01D1','MARIA',100,0,'2026-06-01','2026-06-20',null,'DISTRIBUIDOR','LOJA','DT-00000004/a0',"
            "'NÃO'),"
            "('2','VN-5-F01D2','MARIA',100,0,'2026-06-01','2026-07-20',null,'DISTRIBUIDOR','LOJA','DT-00000004/a0',"
            "'NÃO'),"
            "('4','RTA-00003/a0-001/001','MARIA',100,100,'2026-06-01','2026-07-20','2026-07-20','DISTRIBUIDO','LOJA',"
            "'DT-00000004/a0','SIM')");
  const auto exclui = [this](const char* Documento) {
    modulo(TipoConta::Receber);
    ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QLatin1String(Documento)));
    m_->RecPag.Delete();
  };
  exclui("VN-5-F01D1");
  EXPECT_EQ(linhas("select documento from recpag order by recno"),
            QStringList({"VN-5-F01D2", "RTA-00003/a0-001/001"}));
  exclui("VN-5-F01D2");
  EXPECT_EQ(valor("select count(*) from recpag"), QStringLiteral("0"));
}

// The shares of an apportioned transfer sit under the pair's code, of a side's
// kind, always reconciled: they are no side of the pair. The amount typed on
// one side goes to the other side and leaves the shares alone, and neither the
// edit nor the deletion takes a share for a reconciled other side.
TEST_F(CprRateio, ParcelasDoRateioNaoSaoOOutroLadoDaTransferencia) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,datavencimento,"
            "datapagamento,tipolancamento,empresa,clienteconta,documentoauxiliar,conciliado) values "
            "('3','T1','LOJA',80,80,'2026-06-10','2026-06-10','2026-06-10','DISTRIBUIDOR','LOJA','BANCO 1',"
            "'DOC-00001/a0','NÃO'),"
            "('4','T2','LOJA',80,80,'2026-06-10','2026-06-10','2026-06-10','DISTRIBUIDOR','LOJA','CAIXA','DOC-00001/a0',"
            "'NÃO'),"
            "('3','RTA-00004/a0-001/002','LOJA',48,48,'2026-06-10','2026-06-10','2026-06-10','DISTRIBUIDO','LOJA','',"
            "'DOC-00001/a0','SIM'),"
            "('4','RTA-00005/a0-001/002','LOJA',48,48,'2026-06-10','2026-06-10','2026-06-10','DISTRIBUIDO','LOJA','',"
            "'DOC-00001/a0','SIM'),"
            "('4','RTA-00005/a0-002/002','FILIAL',32,32,'2026-06-10','2026-06-10','2026-06-10','DISTRIBUIDO','FILIAL',"
            "'','DOC-00001/a0','SIM')");
  modulo(TipoConta::Pagas);
  p.roteiro.limpa();
  edita("T1");
  poe("VALORREAL", 90.0);
  ASSERT_TRUE(grava()) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(linhas("select concat(documento,'=',round(valorprevisto,2),'/',round(valorreal,2)) from recpag where "
                   "documento='T1' or tipo='4' order by recno"),
            QStringList({"T1=90.00/90.00", "T2=90.00/90.00", "RTA-00005/a0-001/002=48.00/48.00",
                         "RTA-00005/a0-002/002=32.00/32.00"}));
  // Deleted by a user without the right to delete a reconciled transfer: both
  // sides go, and with them the shares under their code.
  modulo(TipoConta::Pagas);
  p.roteiro.limpa();
  ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QStringLiteral("T1")));
  p.roteiro.responde(QStringLiteral("SIM"));
  m_->RecPag.Delete();
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{QStringLiteral("ANA, será tambem excluído o documento associado a este doc confirma ?")});
  EXPECT_EQ(valor("select count(*) from recpag"), QStringLiteral("0"));
}

// A code another origin holds keeps the shares under it: a distribution's other
// instalment (D2, apportioned) and another company's service order of the same
// number. Saving D1 under an item with rules neither takes them nor writes its
// own beside them (they could never be told apart); moving it to an item
// without rules (the undo of its apportionment) leaves them too.
TEST_F(CprRateio, CodigoDeOutraOrigemGuardaAsParcelasDela) {
  struct Caso {
    const char* Grupo;
    const char* EmpresaD2;
  };
  struct Passo {
    const char* Campo;
    const char* Valor;
  };
  for (const Caso& c : {Caso{"DT-00000004/a0", "LOJA"}, Caso{"OS-00000009/a0", "FILIAL"}})
    for (const Passo& e : {Passo{"Historico", "parcela 1"}, Passo{"Custosecundario", "DIVERSOS"}}) {
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.Grupo), QLatin1String(e.Campo)).toStdString());
      p.executa("delete from recpag");
      p.executa(QStringLiteral(
                    "insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,datavencimento,"
                    "datapagamento,tipolancamento,empresa,custosecundario,custoprincipal,documentoauxiliar,conciliado,"
                    "operador) values "
                    "('1','D1','FORNECEDOR X',100,0,'2026-06-01','2026-06-20',null,'DISTRIBUIDOR','LOJA','ALUGUEL',"
                    "'DESPESAS','%1','NÃO','ANA'),"
                    "('1','D2','FORNECEDOR X',100,0,'2026-06-01','2026-07-20',null,'DISTRIBUIDOR','%2','ALUGUEL',"
                    "'DESPESAS','%1','NÃO','ANA'),"
                    "('3','RTA-00003/a0-001/002','FORNECEDOR X',60,60,'2026-06-01','2026-07-20','2026-07-20',"
                    "'DISTRIBUIDO','LOJA','ALUGUEL','DESPESAS','%1','SIM','Calimo'),"
                    "('3','RTA-00003/a0-002/002','FORNECEDOR X',40,40,'2026-06-01','2026-07-20','2026-07-20',"
                    "'DISTRIBUIDO','FILIAL','DIVERSOS','GERAL','%1','SIM','Calimo')")
                    .arg(QLatin1String(c.Grupo), QLatin1String(c.EmpresaD2)));
      const QStringList deD2 = parcelas();
      ASSERT_EQ(deD2.size(), 2);
      ASSERT_TRUE(deD2[0].endsWith(QStringLiteral("|Calimo")));
      modulo(TipoConta::Pagar);
      edita("D1");
      poe(e.Campo, QString::fromUtf8(e.Valor));
      ASSERT_TRUE(grava()) << p.roteiro.textos().join(u'\n').toStdString();
      EXPECT_EQ(parcelas(), deD2);
      EXPECT_EQ(valor(QStringLiteral("select concat(%1,'|',documentoauxiliar) from recpag where documento='D1'")
                          .arg(QLatin1String(e.Campo))),
                QString::fromUtf8(e.Valor) + u'|' + QLatin1String(c.Grupo));
    }
}

// The amount typed on one side of an apportioned transfer goes to the other
// side, and that side's shares follow it, as its own post would make them: left
// as they were, they would count the old amount in the income statement.
TEST_F(CprRateio, ValorDeUmLadoDaTransferenciaRefazAsParcelasDoOutro) {
  p.executa("insert into rateio (empresarateio,secundario,empresa,principalratiar,secundarioratiar,percentual) values "
            "('','DOC','LOJA','GERAL','TARIFAS',60),('','DOC','FILIAL','GERAL','TARIFAS',40)");
  p.executa("insert into conta (clienteconta,ativa) values ('BANCO 2','S')");
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,datavencimento,"
            "datapagamento,tipolancamento,empresa,custosecundario,custoprincipal,documentoauxiliar,clienteconta,"
            "conciliado) values "
            "('3','DOC-00001','Transferência entre contas',250,250,'2026-06-10','2026-06-10','2026-06-10',"
            "'NORMAL','LOJA','DOC','DOC SAÍDA','DOC-00001','BANCO 1','NÃO'),"
            "('4','DOC-00001','Transferência entre contas',250,250,'2026-06-10','2026-06-10','2026-06-10',"
            "'NORMAL','LOJA','DOC','DOC SAÍDA','DOC-00001','BANCO 2','NÃO')");
  const auto lado = [this](TipoConta Lista, const char* Campo, const QVariant& Valor) {
    modulo(Lista);
    edita("DOC-00001");
    poe(Campo, Valor);
    ASSERT_TRUE(grava()) << p.roteiro.textos().join(u'\n').toStdString();
  };
  const auto parcelasDosLados = [this] {
    return linhas("select concat(tipo,'|',empresa,'|',round(valorprevisto,2),'|',round(valorreal,2)) from recpag "
                  "where tipolancamento='DISTRIBUIDO' and documentoauxiliar='DOC-00001' order by tipo,empresa");
  };
  lado(TipoConta::Pagas, "Historico", QStringLiteral("saque"));
  lado(TipoConta::Recebido, "Historico", QStringLiteral("depósito"));
  ASSERT_EQ(parcelasDosLados(), QStringList({"3|FILIAL|100.00|100.00", "3|LOJA|150.00|150.00",
                                             "4|FILIAL|100.00|100.00", "4|LOJA|150.00|150.00"}));
  // Typed on either side, the amount remakes both sides' shares.
  lado(TipoConta::Pagas, "VALORREAL", 300.0);
  EXPECT_EQ(parcelasDosLados(), QStringList({"3|FILIAL|120.00|120.00", "3|LOJA|180.00|180.00",
                                             "4|FILIAL|120.00|120.00", "4|LOJA|180.00|180.00"}));
  lado(TipoConta::Recebido, "VALORREAL", 200.0);
  EXPECT_EQ(parcelasDosLados(), QStringList({"3|FILIAL|80.00|80.00", "3|LOJA|120.00|120.00",
                                             "4|FILIAL|80.00|80.00", "4|LOJA|120.00|120.00"}));
  EXPECT_EQ(linhas("select concat(tipo,'|',tipolancamento,'|',round(valorprevisto,2),'|',round(valorreal,2)) from "
                   "recpag where documento='DOC-00001' order by tipo"),
            QStringList({"3|DISTRIBUIDOR|200.00|200.00", "4|DISTRIBUIDOR|200.00|200.00"}));
}

}  // namespace
}  // namespace kvtest

