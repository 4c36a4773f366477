// The supplier register's rules on a whole schema: the checks before a save, the
// save with its rename in one transaction, the deletion guards, the filter, and
// the tables and columns the rules name.
#include <gtest/gtest.h>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "customers/CadFornecedorRegras.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "customers/tests/DocumentosGuardadosTeste.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

// Each test gets its own fixture, with one supplier, ALFA, in fornec. novo() or edita() puts a
// record in hand on f_, checa() runs the checks on that same f_, and GravaFornecedor then stores
// it, so a test keeps that order and has one record in hand at a time.
class CadFornecedorRegrasTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // schema.
    ASSERT_TRUE(p_.iniciaDoModelo());
    // The companies its customers and suppliers stand under, in the group's
    // register as a save reads them.
    p_.executa("insert into empresa (descricao,ativo) select n.d,'S' from (select 'LOJA' d union all select 'FILIAL') n "
               "where not exists (select 1 from empresa e where e.descricao=n.d)");
    // With the table emptied first, ALFA is the only supplier: its number 7 makes 8 the next free
    // one, and the tests can compare the whole of fornec with an exact list.
    p_.executa("delete from fornec");
    p_.executa("delete from atividad");
    // The blank activity is a row of its own, and it is the one ALFA is stored with. VAREJO is
    // left out so that a case can use it as an unknown activity.
    p_.executa("insert into atividad (atividade) values (''),('ATACADO')");
    p_.executa("insert into estado (codigo,descricao) select 'BA','BAHIA' from dual where not exists "
               "(select 1 from estado where codigo='BA')");
    // The trade name ALFA and the legal name ALFA LTDA differ on purpose, so an expected text
    // shows which of the two a rule read. Both documents carry correct check digits, so a record
    // repeating them meets the duplicate rule and not the digit rule.
    p_.executa("insert into fornec (recno,id_fornecedor,fantasia,nome,empresa,cgc,cpf,estado,uf,atividade) values "
               "(1,7,'ALFA','ALFA LTDA','LOJA','11.222.333/0001-81','529.982.247-25','BAHIA','BA','')");
  }
  TZQuery* novo() {
    // The limit 0 brings the columns of fornec without a row, which is enough for the Append that
    // follows.
    f_.SQL.SetText("select * from fornec limit 0");
    f_.Open();
    f_.Append();
    // The defaults come first and the names after them, so that every new record is BETA, a trade
    // name no seeded supplier has.
    PreencheNovoFornecedor(&f_, "BAHIA", "LOJA", p_.rede());
    f_.FieldByName("fantasia")->SetAsString("BETA");
    f_.FieldByName("nome")->SetAsString("BETA COMERCIO");
    return &f_;
  }
  TZQuery* edita(const QString& fantasia) {
    f_.SQL.SetText("select * from fornec where fantasia='" + fantasia + "'");
    f_.Open();
    f_.Edit();
    return &f_;
  }
  // The context is taken by value, so the caller's copy keeps its own Inserindo and
  // EmpresasVisiveis. Each question asked is added to perguntas_ and answered with resposta. The
  // list is not emptied here: a test that counts questions either clears it or counts from its
  // start.
  AvisoRegistro checa(bool inserindo, QString resposta = "NAO", ContextoGravacaoFornecedor x = {}) {
    x.Inserindo = inserindo;
    x.EmpresasVisiveis = {"LOJA"};
    return ChecaFornecedorAntesGravar(SessaoDoPrograma(), &f_, x, [&](const AvisoRegistro& a) {
      perguntas_ << a.Texto;
      return resposta;
    }, p_.rede());
  }
  // p_ must stay declared before f_: members are built in the order of declaration and destroyed
  // in reverse, so f_ takes its connection from a p_ that exists and is gone before p_ is. The
  // connection is handed over while the fixture is built, before SetUp starts the model.
  kvtest::Partida p_;
  TZQuery f_{p_.rede()};
  QStringList perguntas_;
  // The expected texts open with this name, so the value and those texts change together.
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
};

TEST_F(CadFornecedorRegrasTest, NovoFornecedorEGravacao) {
  novo();
  EXPECT_EQ(f_.FieldByName("tipocli")->AsString(), "BOM");
  EXPECT_EQ(f_.FieldByName("contribuinte")->AsString(), "F");
  EXPECT_EQ(f_.FieldByName("uf")->AsString(), "BA");
  EXPECT_EQ(f_.FieldByName("id_fornecedor")->AsString(), "8");
  ASSERT_TRUE(checa(true).vazio());
  // The code is looked at only after the checks have passed, the state in which the record goes to
  // the save.
  EXPECT_FALSE(f_.FieldByName("codigoparticipante")->AsString().isEmpty());
  // Another workstation took 8 meanwhile: the save draws the next free number.
  p_.executa("insert into fornec (recno,id_fornecedor,fantasia,nome) values (5,8,'GAMA','GAMA')");
  // The record in f_ still holds 8, which GAMA now has in the table. The save must not store what
  // f_ was given: with 7 and 8 taken, BETA goes in as 9.
  const ResultadoGravacaoFornecedor r = GravaFornecedor(ApelidoLogado, &f_, true);
  ASSERT_TRUE(r.Gravado) << r.Erro.toStdString();
  EXPECT_EQ(p_.valor("select id_fornecedor from fornec where fantasia='BETA'"), "9");
  EXPECT_EQ(p_.valor("select recno from fornec where fantasia='BETA'"), QString::number(r.Recno));
}

// Every case starts from the same acceptable record and spoils it through prepara, then compares
// the whole text and the focus. The focus is either a field under the prefix "grade:" or the bare
// name of a control, so renaming either one shows up here.
TEST_F(CadFornecedorRegrasTest, ChecagensAntesDeGravar) {
  struct Caso {
    const char* nome;
    std::function<void(TDataSet*)> prepara;
    QString texto;  // "" : accepted
    QString foco;
  };
  const QString ana = "ANA";
  const std::vector<Caso> casos = {
      {"SemEmpresa", [](TDataSet* f) { f->FieldByName("empresa")->SetAsString(""); },
       "Empresa não Pode Ficar em branco, você está em ambiente Multi-Empresa !!!", "grade:empresa"},
      {"EmpresaDeFora", [](TDataSet* f) { f->FieldByName("empresa")->SetAsString("OUTRA"); },
       "Nome da empresa não cadastrado na tabela de grupo de empresas !!!ANA, o nome da Empresa não está Cadastrado "
       "na Tabela de Grupo de Empresas. Verifique !!!",
       "grade:empresa"},
      {"ApostrofoRazao", [](TDataSet* f) { f->FieldByName("nome")->SetAsString("D'AVILA"); },
       ana + ", não é permitido Apóstrofo na Razão Social do Fornecedor !!!", "grade:nome"},
      {"SemRazao", [](TDataSet* f) { f->FieldByName("nome")->SetAsString(""); },
       ana + ", a Razão Social do Fornecedor não pode Ficar em Branco. Verifique.", "grade:nome"},
      {"FantasiaRepetida", [](TDataSet* f) { f->FieldByName("fantasia")->SetAsString("ALFA"); },
       ana + ", fornecedor já cadastrado, verifique !!!", "grade:fantasia"},
      {"AtividadeDesconhecida", [](TDataSet* f) { f->FieldByName("atividade")->SetAsString("VAREJO"); },
       ana + ", atividade não cadastrada, verifique !!!", "FornecDbAtividade"},
      {"CnpjErrado", [](TDataSet* f) { f->FieldByName("cgc")->SetAsString("11.222.333/0001-80"); },
       "Dígito Verificador do CGC Incorreto. Verifique !!!", "DbCgc"},
      // The state's text wins over the CNPJ's and the others.
      {"EstadoVenceCnpj",
       [](TDataSet* f) {
         // Three fields are wrong at once, while the cases SemRazao and CnpjErrado show the text
         // that two of them give alone. One notice comes back for the three, so moving the state's
         // check behind the others would change the result here.
         f->FieldByName("cgc")->SetAsString("11.222.333/0001-80");
         f->FieldByName("estado")->SetAsString("");
         f->FieldByName("nome")->SetAsString("");
       },
       ana + ", o Estado do fornecedor deve ser preenchido para tributação de ICMS. Verifique !!!", "DbEstado"},
      {"ContribuinteSemInscricao", [](TDataSet* f) { f->FieldByName("contribuinte")->SetAsString("T"); },
       ana + ", fornecedor contribuinte de ICMS, deve ter a inscrição estadual preenchida! Caso não seja um "
             "contribuinte, vá na aba \"condições comerciais\" e desmarque a opção \"Contribuinte que paga ICMS\".",
       "DbInscricaoEstadual"},
      {"CnpjMascaraVazia", [](TDataSet* f) { f->FieldByName("cgc")->SetAsString("/    -"); }, "", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // A fresh record for each case, dropped by the Cancel at the end, keeps one case's spoilt
    // field out of the next.
    novo();
    c.prepara(&f_);
    const AvisoRegistro a = checa(true);
    EXPECT_EQ(a.Texto, c.texto);
    EXPECT_EQ(a.Foco, c.foco);
    f_.Cancel();
  }
  // A stored supplier keeps its own trade name.
  edita("ALFA");
  EXPECT_TRUE(checa(false).vazio());
  f_.Cancel();
  // A CNPJ of another supplier: kept only on "SIM".
  novo();
  f_.FieldByName("cgc")->SetAsString("11.222.333/0001-81");
  // A refused duplicate comes back with Silenciosa set. The same record answered with "SIM" gives
  // an empty notice, which is what lets a save go on.
  EXPECT_TRUE(checa(true, "NAO").Silenciosa);
  // Nothing has cleared perguntas_ since the test began, so a count of one also says that none of
  // the cases above asked a question.
  ASSERT_EQ(perguntas_.size(), 1);
  EXPECT_EQ(perguntas_[0], "ANA, CNPJ de Número [ 11.222.333/0001-81 ] já existe para o Fornecedor [ALFA - ALFA LTDA] "
                           "deseja realmente duplicar ?");
  EXPECT_TRUE(checa(true, "SIM").vazio());
}

// Here the rules for single fields are called directly, without checa(). A repeated CPF is refused
// outright, with no question, while a repeated CNPJ is asked about in the checks before a save.
TEST_F(CadFornecedorRegrasTest, CamposIsolados) {
  novo();
  f_.FieldByName("cpf")->SetAsString("529.982.247-25");
  EXPECT_EQ(ChecaCpfFornecedor(SessaoDoPrograma(), &f_, "BRASIL", p_.rede()).Texto,
            "ANA, CPF de Número [ 529.982.247-25 ] já existe para o Cliente [ ALFA ] impossível duplicar !!!");
  // The digits 529982247 weighted 10 down to 2 add up to 295, and 2950 mod 11 gives 2. With that 2
  // added and weights 11 down to 2 the sum is 347, and 3470 mod 11 gives 5. The right ending is
  // therefore 25, and 24 fails on the second digit alone.
  f_.FieldByName("cpf")->SetAsString("529.982.247-24");
  EXPECT_EQ(ChecaCpfFornecedor(SessaoDoPrograma(), &f_, "BRASIL", p_.rede()).Texto, "ANA, Dígito Verificador do CPF Incorreto. Verifique !!!");
  // The country decides whether the digits are judged: the number just refused for BRASIL passes
  // for ANGOLA.
  EXPECT_TRUE(ChecaCpfFornecedor(SessaoDoPrograma(), &f_, "ANGOLA", p_.rede()).vazio());
  // For 112223330001 the weighted sum is 102, the remainder by 11 is 3 and the first digit is 8.
  // With the 8 added the sum is 120, the remainder 10 and the second digit 1. The right ending is
  // 81, so 80 is wrong by its last digit.
  EXPECT_FALSE(ChecaCnpjFornecedor(SessaoDoPrograma(), "11.222.333/0001-80", "BRASIL").vazio());
  EXPECT_TRUE(ChecaCnpjFornecedor(SessaoDoPrograma(), "11.222.333/0001-80", "ANGOLA").vazio());
  // A mask with no digit typed into it counts as a blank CNPJ, not as a wrong one.
  EXPECT_TRUE(ChecaCnpjFornecedor(SessaoDoPrograma(), "/    -", "BRASIL").vazio());
  // The participant's code may be blank or a whole number written in digits alone: a letter or a
  // sign is refused.
  EXPECT_TRUE(ChecaParticipanteFornecedor(SessaoDoPrograma(), "").vazio());
  EXPECT_TRUE(ChecaParticipanteFornecedor(SessaoDoPrograma(), "12").vazio());
  EXPECT_FALSE(ChecaParticipanteFornecedor(SessaoDoPrograma(), "A1").vazio());
  EXPECT_FALSE(ChecaParticipanteFornecedor(SessaoDoPrograma(), "-3").vazio());
  // A code with a slash or an asterisk is no whole number (it had passed as "12").
  for (const char* t : {"1/2", "1*2", "12.5"}) EXPECT_FALSE(ChecaParticipanteFornecedor(SessaoDoPrograma(), t).vazio()) << t;
  // The outer spaces, the apostrophe, the semicolon, the percent sign and the double quotes go.
  // The single spaces between the words stay, so "d'Ana;" becomes "dAna" and "100%" becomes "100".
  EXPECT_EQ(NomeFornecedorDigitado("  Bar d'Ana; 100% \"x\" "), "Bar dAna 100 x");
  // A date with every place filled can still be refused, as February has no 31st. All zeros count
  // as no date at all.
  EXPECT_FALSE(DataFornecedorDigitada("31/02/2024").Valida);
  EXPECT_TRUE(DataFornecedorDigitada("00/00/0000").Vazia);
  EXPECT_FALSE(DataFornecedorDigitada("15/03/2024").Vazia);
  // Typed in part: the day's first place left blank is that day; anything else
  // typed is told, never the date silently dropped.
  const struct {
    // Vazia says there is no date to store, and Valida tells whether that is acceptable. The empty
    // mask has both set, while "05/  /2024" is Vazia but not Valida, so its missing month is
    // reported. Guarda is the text kept, with the day padded to two places: " 5/03/2024" gives
    // "05/03/2024".
    const char* Texto;
    bool Valida, Vazia;
    const char* Guarda;
  } datas[] = {{" 5/03/2024", true, false, "05/03/2024"}, {"5/03/2024", true, false, "05/03/2024"},
               {"  /  /    ", true, true, ""},            {"  /03/2024", false, true, ""},
               {"00/03/2024", false, true, ""},           {"05/  /2024", false, true, ""}};
  for (const auto& c : datas) {
    SCOPED_TRACE(c.Texto);
    const DataDigitada d = DataFornecedorDigitada(c.Texto);
    EXPECT_EQ(d.Valida, c.Valida);
    EXPECT_EQ(d.Vazia, c.Vazia);
    EXPECT_EQ(d.Texto, c.Guarda);
  }

  // The CEP fills the address and adds its new district and street type.
  p_.executa("delete from cep");
  p_.executa("insert into cep (cep,bairro,tipologradouro,logradouro,uf,cidade) values "
             "('40000-000','BAIRRO NOVO','TRAVESSA','DAS FLORES','BA','SALVADOR')");
  // The lookup itself writes: the district and the street type are already in their tables before
  // AplicaCepFornecedor is called, and a supplier never saved leaves them there. The counts of one
  // also hold that neither is added twice.
  const EnderecoCep e = ProcuraCepFornecedor("40000-000", p_.rede());
  ASSERT_TRUE(e.Achou);
  EXPECT_EQ(p_.valor("select count(*) from bairro where bairro='BAIRRO NOVO'"), "1");
  EXPECT_EQ(p_.valor("select count(*) from logradouro where logradouro='TRAVESSA'"), "1");
  // This step fills the record in hand from the address found. The cep row carries no country, yet
  // the record ends up with BRASIL.
  AplicaCepFornecedor(&f_, e);
  EXPECT_EQ(f_.FieldByName("endereco")->AsString(), "DAS FLORES");
  EXPECT_EQ(f_.FieldByName("pais")->AsString(), "BRASIL");
  EXPECT_FALSE(ProcuraCepFornecedor("99999-999", p_.rede()).Achou);
}

// The supplier register's checks name the user of the session they are given,
// whatever user the program holds now.
TEST_F(CadFornecedorRegrasTest, ChecagensSeguemASessao) {
  // The session has to be taken before contrario is built. Taken after it, the session would
  // follow the changed program, and the test could no longer tell a check that reads its session
  // from one that reads the program.
  const SessaoPrograma sessao = SessaoDoPrograma();
  kvtest::ProgramaAoContrario contrario;
  novo();
  f_.FieldByName("cpf")->SetAsString("529.982.247-24");
  EXPECT_EQ(ChecaCpfFornecedor(sessao, &f_, "BRASIL", p_.rede()).Texto,
            "ANA, Dígito Verificador do CPF Incorreto. Verifique !!!");
  // The wrong CPF is cleared so that it plays no part in the notices asked for below.
  f_.FieldByName("cpf")->SetAsString("");
  const std::vector<AvisoRegistro> avisos = {ChecaCnpjFornecedor(sessao, "11.222.333/0001-80", "BRASIL"),
                                             ChecaParticipanteFornecedor(sessao, "A1")};
  for (const AvisoRegistro& a : avisos) EXPECT_TRUE(a.Texto.startsWith("ANA,")) << a.Texto.toStdString();
  f_.FieldByName("fantasia")->SetAsString("");
  ContextoGravacaoFornecedor x;
  x.Inserindo = true;
  x.EmpresasVisiveis = {"LOJA"};
  // checa() can't be used here, as it takes a new session from the program on each call. The
  // question handler is left empty, so the notice has to come without anything being asked.
  const AvisoRegistro antes = ChecaFornecedorAntesGravar(sessao, &f_, x, {}, p_.rede());
  EXPECT_TRUE(antes.Texto.startsWith("ANA,")) << antes.Texto.toStdString();
  EXPECT_TRUE(ChecaContatoFornecedor(sessao, &f_).Texto.startsWith("ANA "));
  EXPECT_TRUE(ChecaAvaliacaoFornecedor(sessao, &f_).Texto.startsWith("ANA "));
}

// The rows that name a supplier, in every table of the rename and of the guards.
void semeiaDocumentos(kvtest::Partida& p, const char* nome) {
  const QString n = QString::fromLatin1(nome);
  p.executa("insert into estoque (empresa,codigo,fornecedor) values ('LOJA','900','" + n + "')");
  // The two sales differ in type: number 1 is of type '2', which a rename follows, and number 2 is
  // of type '1', which it must leave alone.
  p.executa("insert into venda (empresa,numero,tipo,cliente) values ('LOJA','1','2','" + n + "'),('LOJA','2','1','" +
            n + "')");
  p.executa("insert into movihst (empresa,numero,tipo,cliente) values ('LOJA','3','4','" + n + "')");
  p.executa("insert into hstconta (cliente,tipo) values ('" + n + "',1)");
  // The same pairing as in the sales: the row of type 3 follows a rename and the row of type 2
  // keeps the old name.
  p.executa("insert into recpag (cliente,tipo) values ('" + n + "',3),('" + n + "',2)");
  p.executa("insert into cotacao (fornecedor) values ('" + n + "')");
}

QStringList nomesNosDocumentos(kvtest::Partida& p) {
  // group_concat promises no order of its own, so the tables with two rows are ordered by numero
  // or tipo to give a stable text. Stock is narrowed to the seeded code 900; the other tables are
  // read whole, so a test empties them before seeding.
  return {p.valor("select group_concat(fornecedor) from estoque where codigo='900'"),
          p.valor("select group_concat(cliente order by numero) from venda"),
          p.valor("select group_concat(cliente) from movihst"), p.valor("select group_concat(cliente) from hstconta"),
          p.valor("select group_concat(cliente order by tipo) from recpag"),
          p.valor("select group_concat(fornecedor) from cotacao")};
}

// A CPF 12 stores on another supplier after a0's check of the typed CPF passed
// (a0 inserting a supplier, or editing ALFA to it): a0's save is refused naming
// the CPF and 12's supplier, and nothing of it is stored.
TEST_F(CadFornecedorRegrasTest, CpfQueOutraEstacaoGravouDepoisDaChecagemRecusaAGravacao) {
  // Station A plays a0 and station B plays 12, both on the database of p_, so each sees what the
  // other has stored.
  kvtest::DuasEstacoes e(p_.amb);
  for (const bool inserindo : {true, false}) {
    SCOPED_TRACE(inserindo ? "novo" : "editado");
    // The pass before left GAMA with the very CPF that a0 is about to type, and the check would
    // refuse it too early.
    p_.executa("delete from fornec where recno<>1");
    TZQuery a(e.A.Rede.get());
    // No supplier has recno 0, so the new record starts from an empty result, while the edit
    // starts from ALFA.
    a.SQL.SetText(QStringLiteral("select * from fornec where recno=%1").arg(inserindo ? "0" : "1"));
    a.Open();
    if (inserindo) {
      a.Append();
      a.FieldByName("fantasia")->SetAsString("BETA");
      a.FieldByName("nome")->SetAsString("BETA COMERCIO");
      a.FieldByName("empresa")->SetAsString("LOJA");
    } else {
      a.Edit();
    }
    a.FieldByName("cpf")->SetAsString("111.444.777-35");
    ASSERT_TRUE(ChecaCpfFornecedor(SessaoDoPrograma(), &a, "BRASIL", e.A.Rede.get()).vazio());
    // 12 stores bare digits where a0 typed the dotted form. The save has to see the two as one
    // CPF, and its error quotes the number as 12 stored it.
    e.B.executa("insert into fornec (fantasia,nome,empresa,cpf) values ('GAMA','GAMA LTDA','LOJA','11144477735')");
    const ResultadoGravacaoFornecedor r = GravaFornecedor(ApelidoLogado, &a, inserindo);
    EXPECT_FALSE(r.Gravado);
    EXPECT_TRUE(r.Erro.contains("CPF de Número [ 11144477735 ] já existe para o Cliente [ GAMA ]")) << r.Erro.toStdString();
    // Comparing the whole table covers both passes: BETA was not added, and ALFA kept its own CPF.
    EXPECT_EQ(e.B.linhas("select concat(fantasia,'|',cpf) from fornec order by recno"),
              (QStringList{"ALFA|529.982.247-25", "GAMA|11144477735"}));
  }
  // A supplier already sharing its CPF with another (older data) is still
  // saved when only its phone changes: the CPF is checked again only when new.
  p_.executa("update fornec set cpf='111.444.777-35' where recno=1");
  TZQuery a(e.A.Rede.get());
  a.SQL.SetText(QStringLiteral("select * from fornec where recno=1"));
  a.Open();
  a.Edit();
  a.FieldByName("fonecomercial")->SetAsString("(11) 3333-4444");
  const ResultadoGravacaoFornecedor r = GravaFornecedor(ApelidoLogado, &a, false);
  EXPECT_TRUE(r.Gravado) << r.Erro.toStdString();
  EXPECT_EQ(p_.valor("select fonecomercial from fornec where recno=1"), "(11) 3333-4444");
}

// The activity the checks found, which another workstation deletes or renames
// before the save: refused with nothing stored, new or edited.
TEST_F(CadFornecedorRegrasTest, AtividadeQueOutraEstacaoExcluiuDepoisDaChecagemRecusaAGravacao) {
  kvtest::DuasEstacoes e(p_.amb);
  for (const char* outra : {"delete from atividad where atividade='ATACADO'",
                            "update atividad set atividade='VAREJO' where atividade='ATACADO'"}) {
    for (const bool inserindo : {true, false}) {
      SCOPED_TRACE(std::string(outra) + (inserindo ? ": novo" : ": editado"));
      // Each pass needs ATACADO back, since the one before deleted or renamed it. ALFA goes back
      // to the blank activity, so that choosing ATACADO is a change to be stored.
      p_.executa("delete from atividad where atividade<>''");
      p_.executa("insert into atividad (atividade) values ('ATACADO')");
      p_.executa("update fornec set atividade='' where recno=1");
      if (inserindo) {
        novo();
      } else {
        edita("ALFA");
      }
      f_.FieldByName("atividade")->SetAsString("ATACADO");
      // The check must pass at this point, which leaves the refusal to the save and not to the
      // check.
      ASSERT_TRUE(checa(inserindo).vazio());
      e.B.executa(QString::fromLatin1(outra));
      const ResultadoGravacaoFornecedor r = GravaFornecedor(ApelidoLogado, &f_, inserindo);
      EXPECT_FALSE(r.Gravado);
      EXPECT_TRUE(r.Erro.contains("a atividade [ATACADO] foi excluída ou alterada em outra estação: nada foi gravado !!!"))
          << r.Erro.toStdString();
      // A single "ALFA|" rules out both a new BETA and an activity written on ALFA.
      EXPECT_EQ(e.B.linhas("select concat(fantasia,'|',coalesce(atividade,'')) from fornec order by recno"),
                QStringList{"ALFA|"});
      f_.Close();
    }
  }
  // An edit that leaves the activity as read writes nothing of it: stored.
  p_.executa("insert into atividad (atividade) values ('ATACADO')");
  p_.executa("update fornec set atividade='ATACADO' where recno=1");
  edita("ALFA");
  f_.FieldByName("nome")->SetAsString("ALFA COMERCIO");
  // The activity disappears between the edit and the save, as in the refused passes. Here only
  // nome changed, so the save must go through although ALFA names an activity no longer in the
  // table.
  e.B.executa("delete from atividad where atividade='ATACADO'");
  const ResultadoGravacaoFornecedor r = GravaFornecedor(ApelidoLogado, &f_, false);
  EXPECT_TRUE(r.Gravado) << r.Erro.toStdString();
  EXPECT_EQ(e.B.valor("select nome from fornec where recno=1"), "ALFA COMERCIO");
}

// a0 saves a new supplier of LOJA, or moves ALFA from FILIAL to LOJA, while 12
// renames LOJA to MATRIZ (its suppliers following) or deletes it, before a0's
// posting or while it reads the company: nothing is stored and a0 is told,
// where the supplier went in under a name no company bears.
TEST_F(CadFornecedorRegrasTest, EmpresaQueOutraEstacaoRenomeouOuExcluiuRecusaAGravacao) {
  kvtest::DuasEstacoes e(p_.amb);
  // The rename takes two statements, the company first and its suppliers next. A supplier that a0
  // stored under LOJA after the second one would be left with the old name.
  const QStringList renomeia{"update empresa set descricao='MATRIZ' where descricao='LOJA'",
                             "update fornec set empresa='MATRIZ' where empresa='LOJA'"};
  const QStringList exclui{"delete from empresa where descricao='LOJA'"};
  for (const QStringList* pela12 : {&renomeia, &exclui}) {
    for (const bool durante : {false, true}) {
      for (const bool inserindo : {true, false}) {
        SCOPED_TRACE(pela12->first().toStdString() + (durante ? ", durante" : ", antes") +
                     (inserindo ? ": novo" : ": movido"));
        // Both names are removed because the pass before may have left either. ALFA returns to
        // FILIAL, so the other station's second statement doesn't touch it and its move to LOJA is
        // a real change.
        p_.executa("delete from empresa where descricao in ('LOJA','MATRIZ')");
        p_.executa("insert into empresa (descricao,ativo) values ('LOJA','S')");
        p_.executa("delete from fornec where recno<>1");
        p_.executa("update fornec set empresa='FILIAL' where recno=1");
        if (inserindo) {
          novo();
        } else {
          edita("ALFA");
          f_.FieldByName("empresa")->SetAsString("LOJA");
        }
        ASSERT_TRUE(checa(inserindo).vazio());
        ResultadoGravacaoFornecedor r;
        // With durante false the other station acts before the save; with true it acts while the
        // save is at the statement containing this piece of SQL. The piece must go on matching the
        // save's own reading of the company.
        EXPECT_TRUE(e.B.antesOuSegurando(*pela12, durante, "from empresa where descricao",
                                         [&] { r = GravaFornecedor(ApelidoLogado, &f_, inserindo); }));
        EXPECT_FALSE(r.Gravado);
        EXPECT_TRUE(r.Erro.contains("a empresa [LOJA] foi excluída ou alterada em outra estação: nada foi gravado !!!"))
            << r.Erro.toStdString();
        EXPECT_EQ(e.B.linhas("select concat(fantasia,'|',empresa) from fornec order by recno"),
                  QStringList{"ALFA|FILIAL"});
        f_.Close();
      }
    }
  }
}

TEST_F(CadFornecedorRegrasTest, RenomeiaNumaTransacao) {
  // nomesNosDocumentos reads these five tables whole, so rows from the model would mix with the
  // seeded ones. Stock needs no emptying, as it is read by code.
  for (const char* t : {"venda", "movihst", "hstconta", "recpag", "cotacao"}) p_.executa(QString("delete from ") + t);
  semeiaDocumentos(p_, "ALFA");
  // A change of letter case renames nothing.
  edita("ALFA");
  f_.FieldByName("fantasia")->SetAsString("Alfa");
  ResultadoGravacaoFornecedor r = GravaFornecedor(ApelidoLogado, &f_, false);
  ASSERT_TRUE(r.Gravado);
  EXPECT_FALSE(r.Renomeado);
  // The documents still say ALFA although the supplier is now stored as "Alfa", which is the name
  // the failed save further down must leave in place.
  EXPECT_EQ(nomesNosDocumentos(p_).join('|'), "ALFA|ALFA,ALFA|ALFA|ALFA|ALFA,ALFA|ALFA");

  // A failure at the fourth rename statement leaves every table and the row as they were.
  int renomes = 0;
  // The hook sees each statement's SQL and answers 0 to let it run or an error number to make it
  // fail. Failing at the fourth means three renames have already run, so the transaction has
  // something to undo.
  kv::teste::defineFalhaLancamento([&](const QString& sql) {
    if (sql.contains("set Cliente=") || sql.contains("set Fornecedor=")) ++renomes;
    return renomes == 4 ? 1146 : 0;
  });
  edita("Alfa");
  f_.FieldByName("fantasia")->SetAsString("OMEGA");
  r = GravaFornecedor(ApelidoLogado, &f_, false);
  // The hook holds a reference to renomes and would go on counting in the next save, so it is
  // removed right after the call. No ASSERT stands in between that could leave the test with the
  // hook in place.
  kv::teste::defineFalhaLancamento({});
  EXPECT_FALSE(r.Gravado);
  EXPECT_FALSE(r.Erro.isEmpty());
  EXPECT_EQ(p_.valor("select fantasia from fornec where recno=1"), "Alfa");
  EXPECT_EQ(nomesNosDocumentos(p_).join('|'), "ALFA|ALFA,ALFA|ALFA|ALFA|ALFA,ALFA|ALFA");

  // Without the failure the six tables follow, only on the Part's types.
  r = GravaFornecedor(ApelidoLogado, &f_, false);
  // The failed save left OMEGA in the record in hand: this second save used the same f_ without a
  // new edit.
  ASSERT_TRUE(r.Gravado) << r.Erro.toStdString();
  EXPECT_TRUE(r.Renomeado);
  // In venda, number 1 became OMEGA and number 2 kept ALFA. In recpag, ordered by type, type 2
  // comes first with ALFA and type 3 follows with OMEGA.
  EXPECT_EQ(nomesNosDocumentos(p_).join('|'), "OMEGA|OMEGA,ALFA|OMEGA|OMEGA|ALFA,OMEGA|OMEGA");
}

TEST_F(CadFornecedorRegrasTest, GuardasDeExclusao) {
  for (const char* t : {"venda", "recpag"}) p_.executa(QString("delete from ") + t);
  p_.executa("delete from estoque where codigo='900'");
  // An empty reason means the supplier may be deleted. Asked before anything is seeded, it shows
  // that the refusals below come from the rows each case adds.
  EXPECT_EQ(MotivoRecusaExclusaoFornecedor("ALFA LTDA", "ALFA", p_.rede()), "");
  struct Caso {
    const char* sql;
    const char* motivo;
  } casos[] = {
      {"insert into recpag (cliente,tipo) values ('ALFA',1)", "Este Registro está sendo Utilizado em Contas Pagar / Pagas ?"},
      {"insert into estoque (empresa,codigo,fornecedor) values ('LOJA','900','ALFA')",
       "Este Registro está sendo utilizado no cadastro de Estoque, não é possivel excluir !!!"},
      {"insert into venda (empresa,numero,tipo,cliente) values ('LOJA','1','U','ALFA')",
       "Este Registro está sendo Utilizado em Movimento de Estoque ?"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sql);
    p_.executa(c.sql);
    // The documents name the trade name; the razão social differs.
    EXPECT_EQ(MotivoRecusaExclusaoFornecedor("ALFA LTDA", "ALFA", p_.rede()), QString::fromUtf8(c.motivo));
    // Each case's row is removed before the next, so that one guard at a time has something to
    // find.
    for (const char* t : {"venda", "recpag"}) p_.executa(QString("delete from ") + t);
    p_.executa("delete from estoque where codigo='900'");
  }
  EXPECT_TRUE(ExcluiFornecedor(1, p_.rede()).Excluido);
  EXPECT_EQ(p_.valor("select count(*) from fornec"), "0");
}

// A supplier's XML writes the dotted CNPJ, the register's mask an undotted one,
// older rows bare digits: each is the same document for the duplicate checks
// and the search by CNPJ.
TEST_F(CadFornecedorRegrasTest, DocumentoIgualEmQualquerForma) {
  for (const auto& caso : kvtest::DocumentosGuardados) {
    SCOPED_TRACE(std::string(caso.coluna) + " " + caso.guardado);
    const QString coluna = QString::fromLatin1(caso.coluna);
    // Both documents are blanked before one is set, so ALFA can match only through the column
    // under test.
    p_.executa(QStringLiteral("update fornec set cpf='',cgc='',%1='%2' where fantasia='ALFA'")
                   .arg(coluna, QString::fromLatin1(caso.guardado)));
    novo();
    f_.FieldByName(coluna)->SetAsString(QString::fromLatin1(caso.digitado));
    perguntas_.clear();
    if (coluna == u"cgc") {
      EXPECT_TRUE(checa(true, "NAO").Silenciosa);
      ASSERT_EQ(perguntas_.size(), 1);
      EXPECT_TRUE(perguntas_[0].contains("já existe para o Fornecedor [ALFA - ALFA LTDA]")) << perguntas_[0].toStdString();
      FiltroFornecedor filtro;
      // The first ten characters make a search by the beginning of the number: 11.222.333/0001-81
      // would be cut to 11.222.333. It must find ALFA in whichever form the number is stored.
      filtro.Cgc = QString::fromLatin1(caso.digitado).left(10);
      QString sql = SqlListaFornecedor(MontaCondicaoFornecedor(filtro).Condicao, "Fantasia", false);
      EXPECT_EQ(p_.linhas(sql.replace("select *", "select fantasia")).join(','), "ALFA");
    } else {
      EXPECT_TRUE(ChecaCpfFornecedor(SessaoDoPrograma(), &f_, "BRASIL", p_.rede()).Texto.contains("já existe para o Cliente [ ALFA ]"));
    }
    f_.Cancel();
  }
  // A CNPJ with no digit (a mask's literals) is no document: not the duplicate
  // of a supplier without one.
  p_.executa("update fornec set cpf='',cgc='' where fantasia='ALFA'");
  novo();
  f_.FieldByName("cgc")->SetAsString(".   .   /    -");
  perguntas_.clear();
  // The notice returned is left aside, as other rules may have their say on this CNPJ. What counts
  // is that no question about a duplicate was asked.
  checa(true, "NAO");
  EXPECT_TRUE(perguntas_.filter("já existe").isEmpty()) << perguntas_.join('|').toStdString();
  f_.Cancel();
  // A search text with no digit stays a text: it finds no one.
  FiltroFornecedor filtro;
  filtro.Cgc = "/";
  QString sql = SqlListaFornecedor(MontaCondicaoFornecedor(filtro).Condicao, "Fantasia", false);
  EXPECT_EQ(p_.linhas(sql.replace("select *", "select fantasia")).join(','), "");
}

TEST_F(CadFornecedorRegrasTest, Filtro) {
  struct Caso {
    FiltroFornecedor f;
    QString condicao, descricao;
  } casos[] = {
      {{}, "", ""},
      {{.Nome = "AL", .TipoCliente = "BOM"}, "where Fantasia like 'AL%' and TipoCli like 'BOM%'",
       "(Nome=AL)(Tipo Cliente=BOM)"},
      {{.Cidade = "D'AVILA"}, "where Cidade like 'D''AVILA%'", "(Cidade=D'AVILA)"},
      {{.InicioFundacao = "15/03", .FimFundacao = "20/05"},
       "where month(fundacao)>=3 and day(fundacao)>=15 and month(fundacao)<=5 and day(fundacao)<=20",
       "(fundação>=15/03)(fundação<=20/05)"},
      {{.InicioFundacao = "00/03"}, "", ""},
  };
  // Conditions are joined with "and" in the order shown, and the description lists the same
  // filters for the reader. An apostrophe is doubled in the SQL but not in the description, and a
  // date without a day, "00/03", adds nothing to either.
  for (const Caso& c : casos) {
    const CondicaoFornecedor r = MontaCondicaoFornecedor(c.f);
    EXPECT_EQ(r.Condicao, c.condicao);
    EXPECT_EQ(r.Descricao, c.descricao);
  }
  // The day/month rule on the server: founded 10/04 stays out, 16/04 in.
  p_.executa("insert into fornec (recno,fantasia,fundacao) values (2,'F1','2001-04-10'),(3,'F2','2001-04-16')");
  // Index 3 is the case from 15/03 to 20/05, so the order of the table matters. Month and day are
  // compared separately: 10/04 passes on the month but 10 is below 15, while 16 lies between 15
  // and 20. ALFA has no founding date and stays out too.
  QString sql = SqlListaFornecedor(casos[3].condicao, "Fantasia", false);
  EXPECT_EQ(p_.linhas(sql.replace("select *", "select fantasia")).join(','), "F2");
  // The last argument set to true limits the list to its first 500 rows.
  EXPECT_EQ(SqlListaFornecedor("", "Nome", true), "select * from fornec order by Nome limit 0,500");
  EXPECT_EQ(TituloTerciarioFornecedor("", 4), "(Todo o Arquivo) (Total de Fornecedores 4)");
}

TEST_F(CadFornecedorRegrasTest, TabelasEColunasNomeadasExistem) {
  // The rules name these columns inside SQL text, where the compiler can't check them. A table or
  // column added to a rule needs its pair here.
  const QStringList pares = {"estoque.fornecedor", "venda.cliente", "venda.tipo", "movihst.cliente", "movihst.tipo",
                             "hstconta.cliente", "hstconta.tipo", "recpag.cliente", "recpag.tipo", "cotacao.fornecedor",
                             "fornec.fantasia", "fornec.id_fornecedor", "forneccontato.registro",
                             "fornecavaliacao.pontuacao", "cep.tipologradouro", "agenda.fantasia", "agenda.datafim",
                             "os.cliente", "os.tipo", "clipot.aniversario", "clipot.id_cliente",
                             "impressaotipo.tituloformulario", "impressaotipo.modulo",
                             "impressaotipo.nomeformulario", "impressaotipo.ativo"};
  for (const QString& p : pares) {
    const QStringList tc = p.split('.');
    EXPECT_EQ(p_.valor("select count(*) from information_schema.columns where table_schema=database() and "
                       "table_name='" + tc[0] + "' and column_name='" + tc[1] + "'"),
              "1")
        << p.toStdString();
  }
}

}  // namespace

namespace {

// The cases fix the precedence: the selected row is yellow even when read-only and inactive,
// read-only silver wins over inactive red, and red wins over the stripe. With no flag set, the
// record number decides: 1 keeps the default colours and 2 takes the even row's colour.
TEST(CoresFornecedor, InativoVermelhoMenosSoLeituraESelecionada) {
  const CoresCelulaCliente padrao{clWhite, clBlack};
  struct Caso {
    qint64 recno;
    bool soLeitura, inativo, selecionada;
    TColor fundo, fonte;
  } casos[] = {
      {1, false, false, false, clWhite, clBlack},          {2, false, false, false, kCorLinhaParCliente, clBlack},
      {2, false, true, false, clRed, clWhite},             {1, true, true, false, clSilver, clBlack},
      {2, true, true, true, clYellow, clBlack},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.recno << c.soLeitura << c.inativo << c.selecionada);
    const CoresCelulaCliente r = CoresDaCelulaFornecedor({c.recno, c.soLeitura, c.inativo, c.selecionada}, padrao);
    EXPECT_EQ(r.Fundo, c.fundo);
    EXPECT_EQ(r.Fonte, c.fonte);
  }
}

}  // namespace
