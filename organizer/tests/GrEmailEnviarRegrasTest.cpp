// The composer's rules against the shop database: the known addresses of each
// kind of recipient, the address book's searches, the refusals of a send in
// order, the account as saved (password through the secret store) and the
// "Nota Simples" of a sale whose values need escaping.
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "db/KvSigilo.h"
#include "organizer/GrEmailEnviarRegras.h"
#include "organizer/tests/EmailTeste.h"
#include "platform/KvBancoQuery.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvLoginTeste.h"

namespace {

using namespace kvtest::email;

// Replaces the people of the model database with a small cast whose names repeat across tables on
// purpose: JOAO VENDAS is both seller and reseller, and PROSPECTO MUDO is both a prospect without
// an address and a supplier with one. The tests compare whole lists, so a row added here can
// change the expectations of several of them.
class RegrasCompositor : public BaseEmail {
protected:
  void SetUp() override {
    BaseEmail::SetUp();
    if (HasFatalFailure()) return;
    // Emptied first because the expected lists are exact; a row left from the model would show up
    // in them.
    for (const char* t : {"vendedor", "revenda", "indica", "cliente", "contat", "clipot", "fornec", "amigos"})
      p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    // Mixed-case addresses, an apostrophe with an accent, a contact without an address (beto) and
    // a customer without one whose contact has one (SEM EMAIL) each feed a case below. The text is
    // UTF-8, hence fromUtf8 when it is run.
    for (const char* sql : {
             "insert into vendedor (apelido,nome,email) values ('joao','JOAO VENDAS','Joao@Loja.com.br')",
             "insert into revenda (fantasia,email) values ('JOAO VENDAS','revenda@loja.com.br')",
             "insert into indica (indicacao,email) values ('PEDRO IND','pedro@ind.com.br')",
             "insert into cliente (fantasia,email,vendedor,indicacao) values ('MARIA LTDA','Maria@Exemplo.com.br',"
             "'JOAO VENDAS','PEDRO IND')",
             "insert into contat (fantasia,contato,setor,email) values ('MARIA LTDA','ana','compras','ana@maria.com.br'),"
             "('MARIA LTDA','beto','caixa',''),('SEM EMAIL','carla','rh','carla@x.com.br')",
             "insert into cliente (fantasia,email,vendedor) values ('SEM EMAIL','','')",
             "insert into cliente (fantasia,email) values ('D''ÁVILA','davila@x.com.br')",
             "insert into clipot (fantasia,email,vendedor,indicacao) values ('PROSPECTO','p@prospecto.com.br',"
             "'JOAO VENDAS','PEDRO IND'),('PROSPECTO MUDO','','JOAO VENDAS','')",
             "insert into fornec (fantasia,email) values ('PROSPECTO MUDO','compras@fornec.com.br'),"
             "('MARTELOS SA','vendas@martelos.com.br')",
             "insert into amigos (nome,email) values ('MARCOS AMIGO','marcos@amigo.com.br'),('ZECA','zeca@x.com')",
         })
      p.executa(QString::fromUtf8(sql));
  }
  TZConnection* rede() { return p.rede(); }
};

TEST_F(RegrasCompositor, EnderecosConhecidosPorTipoDeDestinatario) {
  struct Caso {
    const char* cliente;
    const char* vendedor;
    QStringList ofertas;
  };
  // With no customer, the seller's name alone brings the seller and the reseller of that name. For
  // MARIA LTDA the contact beto is left out for lack of an address. SEM EMAIL offers nothing even
  // though its contact carla has an address. PROSPECTO MUDO falls back on the supplier's address,
  // still labelled as the main one, and its seller is not offered. D'ÁVILA loses the apostrophe in
  // the label but is found with it.
  const Caso casos[] = {
      {"", "JOAO VENDAS",
       {"Joao Vendas [vendedor associado] < joao@loja.com.br >",
        "Joao Vendas [Revenda associada] < revenda@loja.com.br >"}},
      {"MARIA LTDA", "",
       {"Maria Ltda [email principal] < maria@exemplo.com.br >",
        "Joao Vendas [vendedor cad cliente] < joao@loja.com.br >", "Joao Vendas [Revenda] < revenda@loja.com.br >",
        "Ana - Compras [Contato Cliente] < ana@maria.com.br >", "Pedro Ind [Indicador] < pedro@ind.com.br >"}},
      {"SEM EMAIL", "", {}},
      {"D'ÁVILA", "", {"Dávila [email principal] < davila@x.com.br >"}},
      {"PROSPECTO", "",
       {"Prospecto [email principal] < p@prospecto.com.br >", "Joao Vendas [vendedor] < joao@loja.com.br >",
        "Pedro Ind [Indicador] < pedro@ind.com.br >"}},
      {"PROSPECTO MUDO", "", {"Prospecto Mudo [email principal] < compras@fornec.com.br >"}},
      {"NINGUEM", "", {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cliente);
    EXPECT_EQ(EnderecosConhecidosEmail(rede(), QString::fromUtf8(c.cliente), QString::fromUtf8(c.vendedor)),
              c.ofertas);
  }
  // The address is what stands between the angle brackets, without the blanks around it; the
  // brackets of the label do not confuse it.
  EXPECT_EQ(EnderecoDaOfertaEmail(QStringLiteral("Ana - Compras [Contato Cliente] < ana@maria.com.br >")),
            QStringLiteral("ana@maria.com.br"));
  EXPECT_EQ(AcrescentaEnderecoEmail(QStringLiteral(" a@x.com "), QStringLiteral("a@x.com")),
            QStringLiteral("a@x.com;a@x.com"));
  // A field holding just blanks counts as empty, so no semicolon leads the result.
  EXPECT_EQ(AcrescentaEnderecoEmail(QStringLiteral("  "), QStringLiteral("b@x.com")), QStringLiteral("b@x.com"));
}

// Two more rows, so that "mar" has a match among sellers and indicators too; the rows of SetUp
// have none there.
TEST_F(RegrasCompositor, AgendaPesquisaCadaTabela) {
  p.executa(QStringLiteral("insert into vendedor (apelido,nome,email) values ('mar','MARINA','marina@loja.com.br')"));
  p.executa(QStringLiteral("insert into indica (indicacao,email) values ('MARTA IND','marta@ind.com.br')"));
  struct Caso {
    TipoAgendaEmail tipo;
    const char* digitado;
    QStringList linhas;
  };
  // The search takes the start of the name, in either case: "ma" finds MARIA LTDA but not SEM
  // EMAIL, which has those letters inside EMAIL, and "d" does not find the D of LTDA. A percent
  // sign or a blank lists the whole table, by name. People without an address are listed with an
  // empty one, unlike in the offers of known addresses.
  const Caso casos[] = {
      {TipoAgendaEmail::Cliente, "ma", {"MARIA LTDA|Maria@Exemplo.com.br"}},
      {TipoAgendaEmail::Cliente, "d", {"D'ÁVILA|davila@x.com.br"}},
      {TipoAgendaEmail::Cliente, "x' or 1=1 or 'x", {}},
      {TipoAgendaEmail::Cliente, "%", {"D'ÁVILA|davila@x.com.br", "MARIA LTDA|Maria@Exemplo.com.br", "SEM EMAIL|"}},
      {TipoAgendaEmail::Amigos, "MAR", {"MARCOS AMIGO|marcos@amigo.com.br"}},
      {TipoAgendaEmail::Fornecedor, "mar", {"MARTELOS SA|vendas@martelos.com.br"}},
      {TipoAgendaEmail::Vendedor, "mar", {"MARINA|marina@loja.com.br"}},
      {TipoAgendaEmail::Potencial, "pros", {"PROSPECTO|p@prospecto.com.br", "PROSPECTO MUDO|"}},
      {TipoAgendaEmail::Indicador, "mar", {"MARTA IND|marta@ind.com.br"}},
      {TipoAgendaEmail::Indicador, " ", {"MARTA IND|marta@ind.com.br", "PEDRO IND|pedro@ind.com.br"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.digitado);
    TZQuery q(rede());
    q.SQL.SetText(SqlAgendaEmail(c.tipo));
    // What was typed travels as a parameter, which is why the case with quotes and "or 1=1" is
    // just a name nobody has and returns no rows.
    q.ParamByName(QStringLiteral("nome"))->SetAsString(FiltroAgendaEmail(QString::fromUtf8(c.digitado)));
    q.Open();
    QStringList l;
    // Read by position: SqlAgendaEmail has to return the name first and the address second for
    // each kind of recipient.
    for (; !q.Eof(); q.Next()) l << q.Fields(0)->AsString() + u'|' + q.Fields(1)->AsString();
    EXPECT_EQ(l, c.linhas);
  }
  TZQuery q(rede());
  q.SQL.SetText(SqlContatosAgendaEmail());
  q.ParamByName(QStringLiteral("fantasia"))->SetAsString(QStringLiteral("MARIA LTDA"));
  q.Open();
  // Both contacts of MARIA LTDA count here, beto with his empty address included.
  EXPECT_EQ(q.RecordCount(), 2);
}

// Each case spoils a copy of a complete send and expects one refusal: its text, the field to focus
// and whether the configuration opens. The cases with several faults at once settle which is told
// first.
TEST_F(RegrasCompositor, RecusasDoEnvioEmOrdem) {
  // Filled by position: account, password, server, port, protocol, then the server and the SHA-256
  // of the certificate exception.
  ContaEmail completa{QStringLiteral("vendas@loja.com.br"), QStringLiteral("x"), QStringLiteral("smtp.loja"),
                      QStringLiteral("25"), QStringLiteral("Não usar"), {}, {}};
  const EnvioCompositor pronto{true, QStringLiteral("a@x.com"), QStringLiteral("Oi"), QStringLiteral("ana@loja"),
                               QString(), completa, true};
  struct Caso {
    const char* nome;
    std::function<void(EnvioCompositor&)> muda;
    // The beginning of the expected text; empty stands for the long configuration message,
    // semConfig.
    const char* inicio;
    const char* foco;
    bool configura;
  };
  const QString semConfig = QStringLiteral(
      "ana você tem que cadastrar os dados da configuração do email [servidor SMTP, conta, porta e senha de acesso ao "
      "provedor de email global ou do usuário em direitos] antes de Enviar");
  const Caso casos[] = {
      {"sem internet, e tudo o mais vazio",
       [](EnvioCompositor& e) {
         // Everything is emptied, yet the missing connection is what gets reported, so it is
         // checked before any field.
         e = {};
         e.Conectado = false;
       },
       "ana, você não está conectado a Intenet !!!", "Assunto", false},
      {"sem destino nem assunto",
       [](EnvioCompositor& e) {
         // Destination and subject are both missing and the destination wins. Two blanks count as
         // empty.
         e.Destino = QStringLiteral("  ");
         e.Assunto.clear();
       },
       "ana, o destino deve ser preenchido !!!", "EdDestino", false},
      {"sem assunto", [](EnvioCompositor& e) { e.Assunto = QStringLiteral(" "); }, "O Assunto deve ser Preenchido !!!",
       "Assunto", false},
      {"sem assinatura", [](EnvioCompositor& e) { e.Assinatura.clear(); },
       "Você tem que definir em direitos do usuário o email de retorno", "EmailAssinatura", false},
      {"sem senha, supervisor", [](EnvioCompositor& e) { e.Conta.Senha.clear(); }, "", "DbServidor", true},
      {"sem servidor, outro usuário",
       [](EnvioCompositor& e) {
         // The same message as for the missing password, but a user who may not configure stays in
         // the composer with the focus on the destination, and the configuration does not open.
         e.Conta.Servidor.clear();
         e.PodeConfigurar = false;
       },
       "", "EdDestino", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    EnvioCompositor e = pronto;
    c.muda(e);
    const RecusaCompositor r = ConfereEnvioCompositor(e, QStringLiteral("ana"));
    // Compared with startsWith, so a case fixes the start of a message and leaves its ending free.
    const QString inicio = *c.inicio ? QString::fromUtf8(c.inicio) : semConfig;
    EXPECT_TRUE(r.Texto.startsWith(inicio)) << r.Texto.toStdString();
    EXPECT_EQ(r.Foco, QLatin1String(c.foco));
    EXPECT_EQ(r.AbreConfiguracao, c.configura);
  }
  // The user's own account lets an empty shared account name pass.
  EnvioCompositor propria = pronto;
  // The only change is the shared account's name. It is refused while the user has no address of
  // his own and passes once EmailUsuario is filled, with the shared name still empty.
  propria.Conta.Conta.clear();
  EXPECT_FALSE(ConfereEnvioCompositor(propria, QStringLiteral("ana")).Texto.isEmpty());
  propria.EmailUsuario = QStringLiteral("ana@gmail.com");
  EXPECT_TRUE(ConfereEnvioCompositor(propria, QStringLiteral("ana")).Texto.isEmpty());
}

// Follows the account through a full round: the default port, a save, the stored form of the
// password, the reading back, and last the removal of the certificate exception.
TEST_F(RegrasCompositor, ContaGravadaComSenhaProtegida) {
  p.executa(QStringLiteral("update configgeral set emailporta='',conta='',senha='',servidor=''"));
  const ContaEmail vazia = AssimilaConfigEmail(rede());
  // Reading an account without a port is not read-only: it returns 25 and also writes it to
  // configgeral, which the next check confirms.
  EXPECT_EQ(vazia.Porta, QStringLiteral("25"));
  EXPECT_EQ(p.valor(QStringLiteral("select emailporta from configgeral")), QStringLiteral("25"));
  // The quotes in the password test that it survives storing and reading, and the blanks around
  // the server are expected to be trimmed. The exception's server is passed empty: with a SHA-256
  // given, the save takes the trimmed server for it, as the read below shows.
  GravaConfigEmail(
      rede(), SessaoDoPrograma().Apelido(),
      {QStringLiteral("vendas@loja.com.br"), QStringLiteral("s3gr3d0 'x'"), QStringLiteral(" correio.loja.local "),
       QStringLiteral("587"), QStringLiteral("Explicit (STARTTLS)"), QString(), QStringLiteral("AB:CD:EF")},
      vazia);
  // The column is read raw, past AssimilaConfigEmail, to see the stored form: the KV2: prefix and
  // no trace of the clear text.
  const QString guardada = p.valor(QStringLiteral("select senha from configgeral"));
  EXPECT_TRUE(guardada.startsWith(QLatin1String("KV2:"))) << guardada.toStdString();
  EXPECT_FALSE(guardada.contains(QStringLiteral("s3gr3d0")));
  const ContaEmail c = AssimilaConfigEmail(rede());
  EXPECT_EQ(c.Senha, QStringLiteral("s3gr3d0 'x'"));
  EXPECT_EQ(c.Servidor, QStringLiteral("correio.loja.local"));
  EXPECT_EQ(c.Porta, QStringLiteral("587"));
  EXPECT_EQ(c.Protocolo, QStringLiteral("Explicit (STARTTLS)"));
  EXPECT_EQ(c.ExcecaoServidor, QStringLiteral("correio.loja.local"));
  EXPECT_EQ(c.ExcecaoSha256, QStringLiteral("AB:CD:EF"));
  // No SHA-256: no exception, for any server.
  GravaConfigEmail(rede(), SessaoDoPrograma().Apelido(),
                   {c.Conta, c.Senha, c.Servidor, c.Porta, c.Protocolo, QString(), QString()}, c);
  // Both columns must be empty: a server name left behind without its fingerprint would be half an
  // exception.
  EXPECT_EQ(p.valor(QStringLiteral("select concat(emailexcecaoservidor,'|',emailexcecaosha256) from configgeral")),
            QStringLiteral("|"));
  // Checked last so that the log covers both saves, each of which handled the password in clear.
  for (const QString& l : p.amb.log()) EXPECT_FALSE(l.contains(QStringLiteral("s3gr3d0"))) << l.toStdString();
}

// Two workstations on the account: "12" changed the port and the password while
// this one changes the server; this save keeps 12's port and password. Then
// both change the password: this one's stays, and its user is told which
// setting without either value.
TEST_F(RegrasCompositor, ContaGuardaOQueOutraEstacaoGravou) {
  kvtest::DuasEstacoes e(p.amb);
  GravaConfigEmail(rede(), SessaoDoPrograma().Apelido(),
                   {QStringLiteral("vendas@loja.com.br"), QStringLiteral("antiga"), QStringLiteral("smtp.loja"),
                    QStringLiteral("25"), QStringLiteral("Não usar"), QString(), QString()},
                   AssimilaConfigEmail(rede()));
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  // The account as this station saw it. GravaConfigEmail compares the edited copy with it to tell
  // what the user changed, so it has to be read before the other station writes.
  ContaEmail lida = AssimilaConfigEmail(rede());
  e.B.executa(QStringLiteral("update configgeral set emailporta='587',senha='") +
              ProtegeSegredo(kvrede::rede(), QStringLiteral("dela")) + u'\'');
  // Only the server differs from lida. The port and the password in c are already out of date, and
  // writing them back would undo the other station's 587 and "dela".
  ContaEmail c = lida;
  c.Servidor = QStringLiteral("smtp.novo");
  GravaConfigEmail(rede(), SessaoDoPrograma().Apelido(), c, lida);
  ContaEmail agora = AssimilaConfigEmail(rede());
  EXPECT_EQ(agora.Servidor + u'|' + agora.Porta + u'|' + agora.Senha, QStringLiteral("smtp.novo|587|dela"));
  // The two stations touched different fields, so there is no conflict and the user is told
  // nothing.
  EXPECT_TRUE(p.roteiro.textos().isEmpty());
  // The second round starts from the merged account; with the old lida, the port and the password
  // would count as edits made here.
  lida = agora;
  e.B.executa(QStringLiteral("update configgeral set senha='") +
              ProtegeSegredo(kvrede::rede(), QStringLiteral("outra")) + u'\'');
  c = lida;
  c.Senha = QStringLiteral("minha");
  GravaConfigEmail(rede(), SessaoDoPrograma().Apelido(), c, lida);
  EXPECT_EQ(AssimilaConfigEmail(rede()).Senha, QStringLiteral("minha"));
  // Only [senha] is named, and neither "outra" nor "minha" appears in the message.
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{"ANA, outra estação alterou a configuração do e-mail enquanto você o editava; ficou gravado o "
                        "que você digitou:\r\ncampo [senha]: alterado também pela outra estação\r\nConfira o registro "
                        "!!!"});
}

// An account without a port stores the usual one only while the port is still
// empty: the port 12 is saving while a0 reads the account (held until a0 would
// write over it) stays, and a0 reads it.
TEST_F(RegrasCompositor, PortaPadraoNaoCobreAGravadaEmOutraEstacao) {
  kvtest::DuasEstacoes e(p.amb);
  p.executa(QStringLiteral("update configgeral set emailporta=''"));
  ContaEmail lida;
  // The held update makes the order certain: a0 finds the port empty and tries to store 25 while
  // the 587 is still on its way. Once the 587 is in, the condition on an empty port no longer
  // holds, and lida has to carry 587, not the 25 that a0 was about to store.
  EXPECT_TRUE(e.B.seguraAteOutraEsperar({QStringLiteral("update configgeral set emailporta='587'")},
                                        "update configgeral set emailporta",
                                        [&] { lida = AssimilaConfigEmail(e.A.Rede.get()); }));
  EXPECT_EQ(p.valor(QStringLiteral("select emailporta from configgeral")), QStringLiteral("587"));
  EXPECT_EQ(lida.Porta, QStringLiteral("587"));
}

// The account is saved on the connection given and a conflict is told to the
// user given, whoever the program holds now.
TEST_F(RegrasCompositor, ContaSegueAConexaoEOUsuarioDados) {
  kvtest::DuasEstacoes e(p.amb);
  TZConnection* a0 = e.A.Rede.get();
  // Read before the other station changes the password, so the save further down meets a real
  // conflict.
  const ContaEmail lida = AssimilaConfigEmail(a0);
  e.B.executa(QStringLiteral("update configgeral set senha='") +
              ProtegeSegredo(kvrede::rede(), QStringLiteral("outra")) + u'\'');
  kvtest::ProgramaAoContrario contrario;
  ContaEmail c = lida;
  c.Senha = QStringLiteral("minha");
  GravaConfigEmail(a0, QStringLiteral("BIA"), c, lida);
  // Read through the other station's connection, which shows that the save reached the shared
  // database.
  EXPECT_EQ(AssimilaConfigEmail(e.B.Rede.get()).Senha, QStringLiteral("minha"));
  // BIA comes from the argument of GravaConfigEmail; SetUp logged in ana.
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{"BIA, outra estação alterou a configuração do e-mail enquanto você o editava; ficou gravado o "
                        "que você digitou:\r\ncampo [senha]: alterado também pela outra estação\r\nConfira o registro "
                        "!!!"});
}

// Puts markup characters in each text the note takes from the tables or from the call, then checks
// that they arrive escaped and that none arrives raw.
TEST_F(RegrasCompositor, NotaSimplesEscapaOQueVemDoBanco) {
  // The inner select is wrapped in a derived table because MySQL refuses an update whose subquery
  // reads the updated table directly.
  p.executa(QStringLiteral("update empresa set EmpresaNomeCompleto='Loja <Teste> & Cia',VendaMensagem='Obrigado',"
                           "VendaDados='CNPJ 1' where descricao=(select d from (select descricao d from empresa "
                           "limit 1) x)"));
  const QString empresa = p.valor(QStringLiteral("select descricao from empresa limit 1"));
  p.executa(QStringLiteral("insert into cliente (fantasia,nome) values ('O''Brien <b>','O''Brien & Filhos')"));
  p.executa(QStringLiteral("insert into venda (empresa,numero,cliente,vendedor,data,total,descontototal,observacao) "
                           "values ('%1','VN-00000001/a0','O''Brien <b>','Zé <i>','2024-03-05',90,10,"
                           "'Entregar <depois> & \"logo\"')")
                .arg(empresa));
  p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,unidade,qtde,precovenda,total,"
                           "desconto) values ('%1','VN-00000001/a0','7','Parafuso <M6> ''inox''','UN',2,50,100,10)")
                .arg(empresa));
  // A payment belongs to the sale through its document: the sale's number followed by a dash and
  // the instalment, here "-1".
  p.executa(QStringLiteral("insert into recpag (empresa,documento,datavencimento,valorprevisto,formapagamento,"
                           "numerodocumento) values ('%1','VN-00000001/a0-1','2024-04-05',90,'BOLETO <x>','12')")
                .arg(empresa));
  // The fourth value is the order of the items. It carries a second statement, and the count of
  // venda below shows that it did not run.
  const QString html = NotaSimplesEmail(rede(),
                                        {QStringLiteral("VENDA"), empresa, QStringLiteral("VN-00000001/a0"),
                                         QStringLiteral("codigo; drop table venda"), QStringLiteral("Pedido <1>"),
                                         QStringLiteral("Sr. <Att>"), QString(), QString()},
                                        QStringLiteral("R$"))
                           .join(u'\n');
  // Apostrophes stay as they are, while double quotes become entities. The note's total is the
  // payable amount plus the discount, 90 + 10 = 100,00, and the date turns from 2024-03-05 into
  // 05/03/2024.
  for (const char* escapado :
       {"Loja &lt;Teste&gt; &amp; Cia", "Nome: O'Brien &lt;b&gt;", "Raz&atilde;o Social : O'Brien &amp; Filhos",
        "ATT: Sr. &lt;Att&gt;", "Pedido &lt;1&gt;", "Parafuso &lt;M6&gt; 'inox'",
        "Entregar &lt;depois&gt; &amp; &quot;logo&quot;", "Vendedor........:Zé &lt;i&gt;", "BOLETO &lt;x&gt;",
        "Total da Nota..........:100,00", "Total a Pagar..........:90,00", "Data: 05/03/2024"})
    EXPECT_TRUE(html.contains(QString::fromUtf8(escapado))) << escapado << "\n" << html.toStdString();
  // The search covers the whole page, so the note's own layout may not use a plain lower-case bold
  // or italic tag either; adding one would fail here although the data is escaped.
  for (const char* cru : {"<b>", "<i>", "<M6>", "<depois>", "<Att>", "<Teste>"})
    EXPECT_FALSE(html.contains(QLatin1String(cru))) << cru;
  // The order is not put into the statement: the table is still there.
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from venda")), QStringLiteral("1"));
  // Another kind of document, with the optional texts left empty, still yields a page with the
  // credit line.
  EXPECT_TRUE(NotaSimplesEmail(rede(), {QStringLiteral("cliente"), empresa, QStringLiteral("1"), {}, {}, {}, {}, {}}, QStringLiteral("R$"))
                  .join(u'\n')
                  .contains(QStringLiteral("Software desenvolvido por")));

  // The text is escaped and its newline becomes a line-break tag. The order matters: escaping
  // after the newline was converted would show the tag as text.
  const QString direta = PaginaEmailDireto(QStringLiteral("Olá <Maria> & 'cia'\nlinha 2")).join(u'\n');
  EXPECT_TRUE(direta.contains(QStringLiteral("<b>--</b>Olá &lt;Maria&gt; &amp; 'cia'<br>linha 2")))
      << direta.toStdString();
}

// A trade name another shop's customer bears too (entered first, its own
// company name): the note names the customer of the document's company.
TEST_F(RegrasCompositor, NotaSimplesNomeiaOClienteDaEmpresaDoDocumento) {
  const QString empresa = p.valor(QStringLiteral("select descricao from empresa limit 1"));
  // The other shop's row goes in first, so a lookup by trade name alone would tend to find it; the
  // company has to be part of the search.
  p.executa(QStringLiteral("insert into cliente (fantasia,nome,empresa) values ('DUPLO','Duplo da Outra Ltda','OUTRA'),"
                           "('DUPLO','Duplo Daqui Ltda','%1')")
                .arg(empresa));
  p.executa(QStringLiteral("insert into venda (empresa,numero,cliente,data,total) values "
                           "('%1','VN-00000003/a0','DUPLO','2024-03-05',10)")
                .arg(empresa));
  const QString html =
      NotaSimplesEmail(rede(), {QStringLiteral("VENDA"), empresa, QStringLiteral("VN-00000003/a0"), {}, {}, {}, {}, {}},
                       QStringLiteral("R$"))
          .join(u'\n');
  EXPECT_TRUE(html.contains(QStringLiteral("Raz&atilde;o Social : Duplo Daqui Ltda"))) << html.toStdString();
  EXPECT_FALSE(html.contains(QStringLiteral("Outra")));
}

// The note's amounts at the cent, half a cent upwards: the columns keep four
// places, and 1,005 in double is 1,00499….
TEST_F(RegrasCompositor, NotaSimplesArredondaOsCentavos) {
  // Each amount ends in half a cent at the third decimal, where rounding the binary value can go
  // down: 2.675 is held as slightly less than that and would print 2,67 in place of 2,68.
  const QString empresa = p.valor(QStringLiteral("select descricao from empresa limit 1"));
  p.executa(QStringLiteral("insert into venda (empresa,numero,cliente,vendedor,data,total,descontototal) "
                           "values ('%1','VN-00000002/a0','','','2024-03-05',8.345,1.115)")
                .arg(empresa));
  p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,unidade,qtde,precovenda,total,"
                           "desconto) values ('%1','VN-00000002/a0','7','Prego','UN',1,1.005,2.675,0)")
                .arg(empresa));
  p.executa(QStringLiteral("insert into recpag (empresa,documento,datavencimento,valorprevisto,formapagamento,"
                           "numerodocumento) values ('%1','VN-00000002/a0-1','2024-04-05',4.015,'BOLETO','12')")
                .arg(empresa));
  const QString html = NotaSimplesEmail(rede(),
                                        {QStringLiteral("VENDA"), empresa, QStringLiteral("VN-00000002/a0"),
                                         QStringLiteral("codigo"), QString(), QString(), QString(), QString()},
                                        QStringLiteral("R$"))
                           .join(u'\n');
  // The total is rounded after adding: 8.345 + 1.115 = 9.46. Adding the amounts already rounded,
  // 8,35 + 1,12, would give 9,47, so the three lines shown need not add up to the cent.
  for (const char* valor : {"<td>1,01</td>", ">2,68</td>", "R$:4,02", "Total da Nota..........:9,46",
                            "Outros Descontos...:1,12", "Total a Pagar..........:8,35"})
    EXPECT_TRUE(html.contains(QString::fromUtf8(valor))) << valor << "\n" << html.toStdString();
}

// The note sent to the customer lists its payments, not the document's freight
// payable ("-FR") the shop owes the carrier.
TEST_F(RegrasCompositor, NotaSimplesSemOFreteAPagar) {
  const QString empresa = p.valor(QStringLiteral("select descricao from empresa limit 1"));
  p.executa(QStringLiteral("insert into venda (empresa,numero,cliente,vendedor,data,total,descontototal) "
                           "values ('%1','VN-00000003/a0','MARIA','','2024-03-05',40,0)")
                .arg(empresa));
  // Both rows begin with the sale's number, so a search by that prefix alone would bring the
  // freight as well; the suffix is what tells them apart.
  p.executa(QStringLiteral("insert into recpag (empresa,documento,cliente,datavencimento,valorprevisto,formapagamento,"
                           "numerodocumento) values ('%1','VN-00000003/a0-1','MARIA','2024-04-05',40,'BOLETO','12'),"
                           "('%1','VN-00000003/a0-FR','TRANSPORTES','2024-04-05',33.33,'FRETE','13')")
                .arg(empresa));
  const QString html = NotaSimplesEmail(rede(),
                                        {QStringLiteral("VENDA"), empresa, QStringLiteral("VN-00000003/a0"),
                                         QStringLiteral("codigo"), QString(), QString(), QString(), QString()},
                                        QStringLiteral("R$"))
                           .join(u'\n');
  // Shows that the customer's instalment is still listed; without it, a note with no payments at
  // all would pass the checks below.
  EXPECT_TRUE(html.contains(QStringLiteral("Pag a Vencer  :VN-00000003/a0-1"))) << html.toStdString();
  // The freight is sought by suffix, amount and payment form. The sale is worth 40, so 33,33 can
  // come only from the freight row, and the note's fixed text must not contain FRETE in capitals.
  for (const char* frete : {"-FR", "33,33", "FRETE"})
    EXPECT_FALSE(html.contains(QLatin1String(frete))) << frete << "\n" << html.toStdString();
}

}  // namespace
