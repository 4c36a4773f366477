// The shared helpers that address a notice to the user, read and write lines or
// reach the shared database take the user (the lines, the connection) from their
// caller: with the program's values the other way round (another user, company,
// workstation) they still name the user of the session they were given, work on
// its connection and leave the program's scratch memo alone.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSize>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "app/core/FrmVariaveis.h"
#include "common/CalculoRegras.h"
#include "common/DireitosUsuario.h"
#include "common/F3SqlRegras.h"
#include "common/KvFotoRegras.h"
#include "common/KvTimer.h"
#include "common/KvTransferRegras.h"
#include "common/KvViewRegras.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Atualizacao.h"
#include "common/UntFuncoesGenericas_Codigos.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/UntFuncoesGenericas_Email.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/UntFuncoesGenericas_Impressao.h"
#include "common/UntFuncoesGenericas_Municipio.h"
#include "common/UntFuncoesGenericas_Organizador.h"
#include "common/UntFuncoesGenericas_Reservas.h"
#include "common/core/UntFuncoesGenericas_Arquivos.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/GenericoDb_Apoio.h"
#include "fiscal/nfce/NFCeRegras.h"
#include "platform/KvAbort.h"
#include "platform/KvDialogo.h"
#include "platform/KvRelatorio.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvConexaoCopiasTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

class AjudantesSeguemASessao : public ::testing::Test {
protected:
  kvtest::GuardaLogin ana_{QStringLiteral("ANA")};
  const SessaoPrograma sessao_ = SessaoDoPrograma();
};

TEST_F(AjudantesSeguemASessao, CalculadoraEAjudaF3NomeiamOUsuarioDado) {
  kvtest::ProgramaAoContrario contrario;
  TCalculoRegras c;
  for (const QChar k : QStringLiteral("8/0")) c.TeclaDigitada(sessao_.Apelido(), k);
  EXPECT_EQ(c.Tecla(sessao_.Apelido(), QStringLiteral("=")).Erro, "ANA, não é possível dividir por zero !!!");
  EXPECT_TRUE(TextoCampoSomenteLeitura(sessao_.Apelido(), QStringLiteral("Código")).startsWith("ANA o campo [Código]"));
  const QStringList faltas = FaltasConfiguracaoFtp(sessao_.Apelido(), "", "p", "u", "s");
  ASSERT_EQ(faltas.size(), 1);
  EXPECT_TRUE(faltas[0].startsWith("ANA, defina primeiro")) << faltas[0].toStdString();
  EXPECT_EQ(PaginaParaVisualizar(sessao_.Apelido(), QStringLiteral("ftp://loja/a.png")).Erro,
            "ANA, o endereço [ftp://loja/a.png] não pode ser aberto.");
}

// A typed number refused on a road names the road's user: the NFC-e screen's
// values, read as the flow's.
TEST_F(AjudantesSeguemASessao, NumeroRecusadoNomeiaOUsuarioDado) {
  kvtest::ProgramaAoContrario contrario;
  const nfcetela::ValorRecusado r = nfcetela::RecusaValoresDaTela(
      sessao_.Apelido(),
      {{QStringLiteral("1,00"), QStringLiteral("Desconto")}, {QStringLiteral("abc"), QStringLiteral("Acréscimo")}});
  EXPECT_EQ(r.Indice, 1);
  EXPECT_EQ(r.Mensagem, "ANA, o campo [Acréscimo] não é um número válido !!!");
}

// Each check that refuses a typed value, its notice beginning with the user given.
TEST_F(AjudantesSeguemASessao, ChecagensDeCamposNomeiamOUsuarioDado) {
  kvtest::ProgramaAoContrario contrario;
  const QString& a = sessao_.Apelido();
  const struct {
    const char* nome;
    std::function<void()> checa;
  } casos[] = {
      {"data", [&] { ValidaData(a, QStringLiteral("32/01/2024"), QStringLiteral("a data")); }},
      {"data e hora", [&] { ValidaDataHora(a, QStringLiteral("05/03/2024 25:00"), QStringLiteral("a data")); }},
      {"valor", [&] { ValidaValorPadrao(a, QStringLiteral("1.234,5"), QStringLiteral("O Valor")); }},
      {"inteiro", [&] { ValidaValorPositivo(a, QStringLiteral("1,5"), QStringLiteral("O Valor")); }},
      {"proibidos", [&] { VerificaCaracteresProibidos(a, QStringLiteral("a$b"), QStringLiteral("$")); }},
      {"especiais", [&] { ValidaCaracteresEspeciais(a, QStringLiteral("d'x")); }},
      {"e-mail vazio", [&] { ValidaEmail(a, QString(), true); }},
      {"e-mail", [&] { ValidaEmail(a, QStringLiteral("ana.loja.com"), false); }},
      {"programa", [&] { ExecutaPrograma(a, QStringLiteral("/nao/existe/programa-kelvor")); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    kv::teste::RoteiroDialogos roteiro;
    try {
      c.checa();
    } catch (const EAbort&) {
    }
    ASSERT_FALSE(roteiro.mensagens().empty());
    EXPECT_TRUE(roteiro.ultima().texto.startsWith("ANA ") || roteiro.ultima().texto.startsWith("ANA,"))
        << roteiro.ultima().texto.toStdString();
  }
}

// A file read line by line fills the list given and a list is written as given:
// the program's scratch memo is neither read nor changed.
TEST_F(AjudantesSeguemASessao, LinhasDeArquivoNaoPassamPeloMemoDoPrograma) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  kvtest::GuardaGlobal memo(Variaveis->MemoApoio, QStringList{QStringLiteral("do programa")});
  QStringList linhas;
  GravaLinhasArquivo(dir.filePath("a.txt"), {QStringLiteral("um"), QStringLiteral("dois")});
  EXPECT_EQ(LeArquivoTexto(dir.filePath("a.txt"), QStringLiteral("N"), &linhas), "dois");
  EXPECT_EQ(linhas, (QStringList{"um", "dois"}));
  EXPECT_EQ(Variaveis->MemoApoio, QStringList{QStringLiteral("do programa")});
}

// The helpers that read or write the shared database do so on the connection of
// the session they are given, after its user: a second connection alone sees the
// rows the test put in its copies of the tables.
class BaseSegueASessao : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    kvtest::MudaLogin(&TLogin::IdVendedor, QStringLiteral("7"));
    p_.executa("create table memoprova (recno int primary key, obs text)");
    p_.executa("insert into memoprova values (1,'velho')");
  }
  QString daCopia(const QString& Sql) { return kvschema::Valor(copias_->conexao(), Sql); }
  // The session on a connection of its own, made before the program turns round.
  SessaoPrograma sessaoNasCopias(const QStringList& Tabelas) {
    copias_ = std::make_unique<kvtest::ConexaoComCopias>(Tabelas);
    SessaoPrograma s = SessaoDoPrograma();
    s.Rede = copias_->conexao();
    return s;
  }
  // How many statements of a kind (COM_DROP_TABLE ...) the copies' connection ran.
  int contaComandos(const char* Comando) {
    return daCopia(QStringLiteral("select variable_value from information_schema.session_status where "
                                  "variable_name='%1'")
                       .arg(QLatin1String(Comando)))
        .toInt();
  }
  kvtest::Partida p_;
  kvtest::GuardaLogin ana_{QStringLiteral("ANA")};
  std::unique_ptr<kvtest::ConexaoComCopias> copias_;
};

// The scratch table's name carries the id of the user given and its namesake is
// dropped on the connection given.
TEST_F(BaseSegueASessao, TabelaTemporariaDoUsuarioENaConexaoDados) {
  SessaoPrograma s = sessaoNasCopias({});
  s.Login.IdVendedor = QStringLiteral("77");
  kvtest::ProgramaAoContrario contrario;
  const int quedas = contaComandos("COM_DROP_TABLE");
  const QString nome = NomeTabelaTemporaria(s.Rede, s.Login.IdVendedor);
  EXPECT_TRUE(nome.startsWith("tmp77g")) << nome.toStdString();
  EXPECT_EQ(contaComandos("COM_DROP_TABLE"), quedas + 1);
}

// The card fees, the loyalty bonus, the customer's credit, the form's fee and
// the receivables' repair read and post on the session's connection, its user
// the fee rows' operator and the refusal's addressee.
TEST_F(BaseSegueASessao, TaxasBonusECreditoNaConexaoDaSessao) {
  const SessaoPrograma s = sessaoNasCopias({"recpag", "formapag", "clientefidelidade", "cliente", "venda", "os"});
  copias_->executa("insert into formapag (descricao,empresa,administracao) values ('VISA','LOJA',4)");
  copias_->executa(
      "insert into recpag (recno,documento,empresa,cliente,tipo,formapagamento,valororiginal,valorprevisto,"
      "valorreal,datavencimento) values (901,'OS-1','LOJA','VELHO',2,'VISA',0,96,0,curdate())");
  copias_->executa("insert into os (numero,empresa,cliente,tipo) values ('OS-1','LOJA','NOVO','0')");
  copias_->executa("insert into cliente (recno,fantasia,limitecredito) values (900,'NOVO',500)");
  copias_->executa("insert into clientefidelidade (recno,fantasia,valorbonus,valorutilizado) values (900,'NOVO',30,0)");
  kvtest::ProgramaAoContrario contrario;
  // The loyalty form and the card results centres are settings the program
  // session does not carry.
  kvtest::GuardaGlobal forma(formapagamentofidelidade, QStringLiteral("FIDELIDADE"));
  LancaTaxaCartao(s, "VN-1-F01", "LOJA", "NOVO", "VISA", "13/01/2027", "BANCO", Currency(2), Currency(100), true);
  EXPECT_EQ(daCopia("select group_concat(operador) from recpag where documento='VN-1-F01'"), "ANA");
  EXPECT_EQ(p_.valor("select count(*) from recpag where documento='VN-1-F01'"), "0");
  EXPECT_DOUBLE_EQ(SaldoBonusFidelidade(s.Rede, "NOVO"), 30);
  EXPECT_FALSE(UtilizaBonusFidelidade(s, "FIDELIDADE", "NOVO", "VN-1", "LOJA", "venda", 31));
  EXPECT_TRUE(p_.roteiro.ultima().texto.startsWith("ANA, o valor solicitado"))
      << p_.roteiro.ultima().texto.toStdString();
  EXPECT_EQ(CalculaCreditoCliente(s.Rede, "VELHO", QString()), "[96](96)");
  EXPECT_EQ(LeCreditoCliente(s.Rede, "NOVO", QString()).Disponivel, std::optional<Currency>(Currency(500)));
  EXPECT_DOUBLE_EQ(TaxaAdministracaoDaForma(s.Rede, "VISA", "LOJA"), 4);
  EXPECT_DOUBLE_EQ(ValorComTaxaAdministracao("VISA", s.Rede, "901", "recpag", 96), 100);
  CorrigeIntegridadeFinanceiro(s);
  EXPECT_EQ(daCopia("select cliente from recpag where recno=901"), "NOVO");
}

// A user's rights rows are built, refreshed and read on the connection given,
// from the program's catalogue.
TEST_F(BaseSegueASessao, DireitosDoUsuarioNaConexaoDada) {
  const SessaoPrograma s = sessaoNasCopias({"vendedor", "vensenblob"});
  copias_->executa("delete from vendedor");
  copias_->executa("delete from vensenblob");
  copias_->executa("insert into vendedor (id_vendedor,apelido) values (905,'SO NA COPIA')");
  const QString antes = p_.valor("select count(*) from vensenblob");
  kvtest::ProgramaAoContrario contrario;
  ASSERT_TRUE(AtivaPrimeiroAcesso(s.Rede, "SO NA COPIA", "F"));
  EXPECT_EQ(daCopia("select count(*) from vensenblob where id_vendedor=905"), "1837");
  copias_->executa("update vensenblob set status='T',data=null where id_vendedor=905 and nome='vendaver'");
  EXPECT_TRUE(DireitosDesatualizados(s.Rede, "905"));
  ASSERT_TRUE(MontaDireitosUsuario(s.Rede, "905"));
  EXPECT_FALSE(DireitosDesatualizados(s.Rede, "905"));
  EXPECT_EQ(DireitosConcedidos(s.Rede, "905"), QStringList{"vendaver"});
  ASSERT_TRUE(RecriaDireitosUsuario(s.Rede, "905", "T"));
  EXPECT_EQ(daCopia("select count(*) from vensenblob where id_vendedor=905 and status='T'"),
            daCopia("select count(*) from vensenblob where id_vendedor=905"));
  EXPECT_EQ(p_.valor("select count(*) from vensenblob"), antes);
}

// The organizer's ticket, the contract chase, the time sheet and the login's
// record work on the session's connection after its user and company.
TEST_F(BaseSegueASessao, AtendimentoContratoPontoEUsuarioDaSessao) {
  const SessaoPrograma s = sessaoNasCopias(
      {"icatividade", "vendedor", "atendcli", "andamat", "clicont", "venda", "cliente", "ponto", "usuario"});
  copias_->executa(
      "insert into icatividade (nomeatividade,responsavel,acompanhamento) values ('Cobrança','BETO','CARLA')");
  copias_->executa("insert into cliente (fantasia) values ('SO NA COPIA')");
  copias_->executa("insert into venda (cliente) values ('SO NA COPIA')");
  copias_->executa("insert into vendedor (apelido,RegistraPontoEletronico) values ('PONTO','N')");
  kvtest::ProgramaAoContrario contrario;
  CriaAtendimento(s.Rede, s.Apelido(), s.Empresa, "AT-7", "Cobrança", "NORMAL", "KELVOR", "1", "C", "", "P", "",
                  "10/06/2024 17:00:00", "", "", Currency(0), "");
  EXPECT_EQ(daCopia("select concat(empresa,'|',atendente,'|',responsavel) from atendcli where numero='AT-7'"),
            s.Empresa + "|ANA|BETO");
  EXPECT_EQ(daCopia("select group_concat(concat(tipo,':',atendenteorigem,'>',atendente) order by tipo) from andamat"),
            "A:ANA>CARLA,R:ANA>BETO,S:ANA>BETO");
  CriaContratoCliente(s, "FECHAMENTO", "SO NA COPIA", "0", "BIA", s.Empresa);
  EXPECT_EQ(daCopia("select concat(cliente,'|',vendedor) from clicont"), "SO NA COPIA|BIA");
  RegistraPontoEletronico(s.Rede, "PONTO", "", "10/06/2024", "10/06/2024");
  EXPECT_EQ(daCopia("select count(*) from ponto where usuario='PONTO'"), "1");
  CarregaFotoUsuario(s);
  EXPECT_EQ(daCopia("select concat(usuario,'|',sistema) from usuario"), "ANA|" + s.Modulo.trimmed());
  EXPECT_EQ(p_.valor("select count(*) from atendcli where numero='AT-7'") + p_.valor("select count(*) from clicont "
                                                                                     "where cliente='SO NA COPIA'"),
            "00");
  // The assistant stays closed for a session whose workstation has it off, or
  // whose database knows no other user, whatever the program holds.
  int aberturas = 0;
  DefineAtivaAssistente([&] { ++aberturas; });
  kvtest::GuardaGlobal opcoes(Variaveis->ListaConfigLocal, QStringList{"quastroativo"});
  p_.executa("insert into usuario (usuario) values ('BETO')");
  AtivaAssistente(s);
  SessaoPrograma ligada = s;
  ligada.OpcoesLocais << "quastroativo";
  AtivaAssistente(ligada);
  EXPECT_EQ(aberturas, 0);
  DefineAtivaAssistente({});
}

// ANA's first login on a0 while workstation 12 is making her row for her first
// login there (already stored, or still storing it as a0 looks for it): a0
// waits for 12's row and makes no second one, where the users' list had her
// twice.
TEST_F(BaseSegueASessao, PrimeiroAcessoEmDuasEstacoesFazUmaLinhaDoUsuario) {
  kvtest::DuasEstacoes e(p_.amb);
  for (const bool durante : {false, true}) {
    SCOPED_TRACE(durante ? "durante" : "antes");
    p_.executa("delete from usuario");
    p_.executa("insert into usuario (usuario) values ('BETO')");
    SessaoPrograma s = SessaoDoPrograma();
    s.Rede = e.A.Rede.get();
    EXPECT_TRUE(e.B.antesOuSegurando({"insert into usuario (usuario) values ('ANA')"}, durante,
                                     "from usuario where usuario", [&] { CarregaFotoUsuario(s); }));
    EXPECT_EQ(p_.valor("select group_concat(concat(usuario,'|',coalesce(sistema,'')) order by usuario) from usuario"),
              "ANA|" + s.Modulo.trimmed() + ",BETO|");
  }
}

// The heartbeat's minute marks the session's user on its connection and tells
// whether he is locked for an update; the lock's end undates his row there.
TEST_F(BaseSegueASessao, BatidaDoMinutoDoUsuarioDaSessao) {
  const SessaoPrograma s = sessaoNasCopias({"usuario"});
  copias_->executa("insert into usuario (usuario,bloqueio,data) values ('ANA','S',now())");
  p_.executa("insert into usuario (usuario,bloqueio) values ('Outro','N')");
  kvtest::ProgramaAoContrario contrario;
  EXPECT_TRUE(MarcaAtividadeDoMinuto(s));
  EXPECT_EQ(daCopia("select dataatividade is not null from usuario where usuario='ANA'"), "1");
  EXPECT_EQ(p_.valor("select count(*) from usuario where dataatividade is not null"), "0");
  EncerraAtividadeDoUsuario(s);
  EXPECT_EQ(daCopia("select concat(data is null,dataatividade is null) from usuario where usuario='ANA'"), "11");
  copias_->executa("update usuario set bloqueio='N'");
  EXPECT_FALSE(MarcaAtividadeDoMinuto(s));
}

// The company heading reads the company on the session's connection and falls
// back on the session's logo; the printed company's values and logo become the
// program's, as the screens show them afterwards.
TEST_F(BaseSegueASessao, CabecalhoDaEmpresaNaConexaoDaSessao) {
  SessaoPrograma s = sessaoNasCopias({"empresa"});
  copias_->executa(
      "insert into empresa (descricao,cnpj,empresanomecompleto,vendamensagem,vendadados) values "
      "('SO NA COPIA','55.555.555/0001-55','Copia Ltda','Volte','Rua C')");
  QImage logo(2, 2, QImage::Format_RGB32);
  logo.fill(Qt::cyan);
  s.Aparencia.LogoEmpresa = logo;
  kvtest::GuardaGlobal cnpj(Variaveis->EmpresaCnpj), figura(Variaveis->EmpresaLogo);
  kvtest::ProgramaAoContrario contrario;
  TRLReport r;
  auto* b = new TRLBand(&r, btHeader);
  ControlesCabecalho q{new TRLLabel(b), nullptr, nullptr, new TRLLabel(b), nullptr};
  CabecalhoEmpresa(s, "SO NA COPIA", {}, q);
  EXPECT_EQ(q.Nome->Caption + '|' + q.Cnpj->Caption, "Copia Ltda|55.555.555/0001-55");
  EXPECT_EQ(QString(Variaveis->EmpresaCnpj), "55.555.555/0001-55");
  EXPECT_EQ(Variaveis->EmpresaLogo.Picture(), logo);
}

TEST_F(BaseSegueASessao, CodigosCidadeSorteioEFilaDeSms) {
  const SessaoPrograma s = sessaoNasCopias({"estoque", "cidade", "randomico", "torpedo"});
  copias_->executa("insert into estoque (codigo,descricao,empresa) values ('0000000077','SO NA COPIA','LOJA')");
  copias_->executa("insert into cidade (cidade,cidadecodigo) values ('SO NA COPIA','3599999')");
  copias_->executa("insert into randomico (numero,datahora) values ('0',now())");
  kvtest::ProgramaAoContrario contrario;
  EXPECT_EQ(ProximoCodigoDoCadastro(s.Rede, QStringLiteral("estoque"), QStringLiteral("LOJA")), "0000000078");
  EXPECT_EQ(CodigoMunicipio(s.Rede, QStringLiteral("SP"), QStringLiteral("SO NA COPIA")), "3599999");
  EXPECT_EQ(NumeroAleatorio(s.Rede, s.Apelido(), 1, 1), -1);
  EXPECT_TRUE(p_.roteiro.ultima().texto.startsWith("ANA, todos os números de 0 a 0"))
      << p_.roteiro.ultima().texto.toStdString();
  ASSERT_TRUE(GravaTorpedo(s, "cliente", "id_cliente", "1", "MARIA", "cliente", "1", "id_cliente", "Revenda", "Teste",
                           "11999999999", "oi", {}, {}, {}, {}));
  EXPECT_EQ(daCopia("select concat(usuario,'|',id_vendedor) from torpedo"), "ANA|7");
  EXPECT_EQ(p_.valor("select count(*) from torpedo"), "0");
}

// The note key of a movement and the discard of the reservations that ended
// read and post on the session's connection.
TEST_F(BaseSegueASessao, ChaveDaNotaEReservasVencidas) {
  const SessaoPrograma s = sessaoNasCopias({"danfe", "venda", "vendadet", "estoque"});
  copias_->executa(
      "insert into danfe (empresa,numero,notafiscal,danfe,autorizacao) values "
      "('LOJA','VN-8','','2926COPIA','x')");
  // The copies carry no keys of their own: the rows get their record numbers here.
  copias_->executa(
      "insert into venda (recno,numero,empresa,tipo,data,pedidofim) values "
      "(900,'RV-1','LOJA','H',curdate() - interval 5 day,curdate() - interval 1 day)");
  copias_->executa(
      "insert into vendadet (recno,numero,empresa,tipo,codigo,qtde) values "
      "(900,'RV-1','LOJA','H','A',1)");
  copias_->executa("insert into estoque (recno,codigo,empresa,saldo,reservado) values (900,'A','LOJA',0,1)");
  kvtest::GuardaGlobal dias(DiasReservaCancelar, 3);
  const bool multiEmpresa = NumeracaoMultiEmpresa;
  kvtest::ProgramaAoContrario contrario;
  // The numbering by company is a setting the program session does not carry.
  kvtest::GuardaGlobal numeracao(NumeracaoMultiEmpresa, multiEmpresa);
  EXPECT_EQ(ChaveNfeMovimento(s.Rede, "LOJA", "VN-8", "5"), "2926COPIA(X)");
  DescartaReservasVencidas(s, std::nullopt);
  EXPECT_EQ(daCopia("select concat(count(*)) from venda where tipo='J'"), "1");
  EXPECT_EQ(daCopia("select concat(count(*)) from vendadet where tipo='J'"), "1");
  EXPECT_EQ(p_.valor("select count(*) from venda where tipo='J'"), "0");
}

TEST_F(BaseSegueASessao, MemoDatadoETextoVisualizado) {
  const SessaoPrograma s = sessaoNasCopias({"memoprova"});
  copias_->executa("update memoprova set obs='da copia' where recno=1");
  kvtest::GuardaGlobal memo(Variaveis->MemoApoio, QStringList{QStringLiteral("do programa")});
  kvtest::ProgramaAoContrario contrario;
  ASSERT_TRUE(ComplementaMemo(s, "memoprova", "obs", "1", "novo"));
  EXPECT_TRUE(daCopia("select obs from memoprova").endsWith(" - ANA ] novo\nda copia"))
      << daCopia("select obs from memoprova").toStdString();
  EXPECT_EQ(Variaveis->MemoApoio, QStringList{QStringLiteral("do programa")});
  ASSERT_TRUE(GravaTextoVisualizado(s.Rede, "memoprova", "obs", "recno=1", "revisto"));
  EXPECT_EQ(daCopia("select obs from memoprova"), "revisto");
  EXPECT_EQ(p_.valor("select obs from memoprova"), "velho");
}

// A right is the session user's, his name in the refusal; a network option and
// the dollar rate of a day are read on the session's shared connection, the
// rate's notices naming its user; with no connection an option is off.
TEST_F(BaseSegueASessao, DireitoOpcaoDeRedeEDolarDaSessao) {
  SessaoPrograma s = sessaoNasCopias({"cfblob", "dolar"});
  s.Direitos = {QStringLiteral("vendaver")};
  copias_->executa("delete from cfblob where nome in ('converterdolar','opcaodacopia')");
  copias_->executa("insert into cfblob (nome,status) values ('opcaodacopia','T')");
  copias_->executa("insert into dolar (data,valor) values ('2026-12-01',5.25)");
  kvtest::ProgramaAoContrario contrario;
  EXPECT_TRUE(TemDireito(s, QStringLiteral("VendaVer"), true));
  EXPECT_FALSE(TemDireito(s, QStringLiteral("outro-usuario"), true));
  ASSERT_EQ(p_.roteiro.mensagens().size(), 1u);
  EXPECT_EQ(p_.roteiro.ultima().texto,
            "ANA você não tem direito a usar essa função, consulte o administrador de direitos do sistema.");
  EXPECT_TRUE(ConfigRedeAtiva(QStringLiteral("opcaodacopia"), QString(), s.Rede));
  EXPECT_FALSE(ConfigRedeAtiva(QStringLiteral("opcaodacopia"), QString(), nullptr));
  EXPECT_DOUBLE_EQ(ValorDolarDia(s.Rede, s.Apelido(), QStringLiteral("01/12/2026"), QStringLiteral("S")), 5.25);
  EXPECT_DOUBLE_EQ(ValorDolarDia(s.Rede, s.Apelido(), QStringLiteral("02/12/2026"), QStringLiteral("S")), 1);
  EXPECT_TRUE(p_.roteiro.ultima().texto.startsWith("ANA data [02/12/2026] não encontrada na tabela de dolar"))
      << p_.roteiro.ultima().texto.toStdString();
}

// The notices of the picture checks, the refused download and the missing e-mail
// sender begin with the user given.
TEST_F(BaseSegueASessao, AvisosDeFigurasDownloadsEEmail) {
  const QString a = SessaoDoPrograma().Apelido();
  const ConfiguracaoAtualizacao antes = ServidorAtualizacao();
  DefineServidorAtualizacao(ConfiguracaoAtualizacao{});
  kvtest::ProgramaAoContrario contrario;
  for (const QString& t : {kv::foto::AvisoFormato(a), kv::foto::ConfereLimites(a, QSize(700, 10), 600, 600),
                           kv::foto::ConfereTamanhoExato(a, QSize(1, 1), 2, 2)})
    EXPECT_TRUE(t.startsWith("ANA ")) << t.toStdString();
  EXPECT_FALSE(LiberaCodigoLido(a, QByteArray("select 1"), QStringLiteral("x.sql")));
  EXPECT_TRUE(p_.roteiro.ultima().texto.startsWith("ANA, o arquivo (x.sql)"))
      << p_.roteiro.ultima().texto.toStdString();
  EXPECT_FALSE(EnviaEmailHtml(a, {}, {}, QStringLiteral("maria@loja.com"), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}));
  EXPECT_EQ(p_.roteiro.ultima().texto, "ANA, o envio de e-mail não está disponível neste programa !!!");
  DefineServidorAtualizacao(antes);
}

}  // namespace
