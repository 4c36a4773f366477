// The NF-e built from stored movements, on the test server and against the
// test authority: a matrix of movements (regimes and tax codes, imports,
// returns, references, freight, discounts, payments, carriers, the tax burden)
// built by the screen's flow, signed with the test certificate, checked against
// the official schema and the business rules, authorised by the test authority,
// verified by xmlsec1 and recomputed by an outside script; the refusals and
// questions of the build; the numbering.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <functional>
#include <thread>

#include "app/core/FrmVariaveis.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/dfe/KvNFeWebServices.h"
#include "fiscal/nfe/NfeFluxo.h"
#include "fiscal/nfe/NfeMontagemRegras.h"
#include "fiscal/nfe/tests/NfeTeste.h"
#include "platform/KvSysUtils.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvRelogioTeste.h"
#include "tests/support/KvTestPaths.h"

namespace {

using namespace nfetela;
using kvtest::nfe::NFe;

// googletest prints std::string readably, which is why Qt texts pass through here before they are
// streamed into a failure message.
std::string txt(const QString& t) { return t.toStdString(); }

// One item row of a test movement: product, quantity, price, tax code and any
// other column as an SQL value.
struct ItemMov {
  QString codigo;
  // Left alone, a row is one unit at 10.00, taxed in full by code "000"; movimento() then adds an
  // ICMS rate of 18 and the PIS and COFINS columns.
  double qtde = 1, preco = 10;
  QString sittrib = QStringLiteral("000");
  // Pairs of column and raw SQL value. Texts must bring their own quotes ("'50'") and numbers come
  // bare. A column named here replaces the default movimento() would have written for it.
  QList<QPair<QString, QString>> extra;
};

// Declared ahead because the case structures take the fixture by reference in their callbacks,
// before the class itself is defined.
class MontagemNFe;
// One movement of the matrix: what it stores, what the screen changes, what
// the note must show.
struct CasoNFe {
  const char* nome;
  // Must be set in every case: roda() calls it without a test for null, and cuts its result at the
  // first "|" to get what abre() needs.
  std::function<QString(MontagemNFe&)> prepara;  // the movement number and recipient "numero|cliente"
  // Runs after the movement is opened and before the build, so it changes what the screen holds
  // and not what was loaded. It may be null.
  std::function<void(FluxoNFe&)> tela;
  // Called only when emite() came back empty, with the signed XML of the note. A case without its
  // own checks may leave it null.
  std::function<void(const QString& xml)> confere;
};

// Fixture for building notes from rows it stores itself. A test writes a movement with movimento()
// and its receivables with recebivel(), opens it with abre(), and either calls emite() for the
// whole path up to the authority's answer or MontarNFe() alone. Options live in the database and
// outlast a case, so limpaOpcoes() has to come before each new one. The notes emite() writes stay
// in pasta_ until confereFora() recomputes them.
class MontagemNFe : public NFe {
public:
  void SetUp() override {
    NFe::SetUp();
    // The base set-up may have skipped or failed; going on would send SQL through a scenario that
    // was not prepared.
    if (IsSkipped() || HasFatalFailure()) return;
    // This NCM is also the key of the row the tax-burden case writes to its rate table, so
    // changing it here leaves that case without a rate.
    p.executa("update estoque set ncm='22021000' where codigo='0001'");
    // Three products with a purpose: 0004 is a fuel with an ANP code, 0005 has an NCM of seven
    // digits that the build must refuse, and 0006 is a service with no NCM, which must pass.
    p.executa(
        "insert into estoque (empresa,codigo,descricao,ncm,tipoproduto,ativo,tributaria,natureza,icms,unidade,"
        "codigoanp) values ('LOJA','0004','Oleo diesel S10','27101921','produto','S','060','5656',0,'L','820101034'),"
        "('LOJA','0005','Parafuso sextavado','7318150','produto','S','000','5102',18,'UN',''),"
        "('LOJA','0006','Instalacao','','Serviço','S','000','5102',0,'UN','')");
    p.executa("create table if not exists pisanp (codigo varchar(20), descricao varchar(200))");
    p.executa("insert into pisanp (codigo,descricao) values ('820101034','OLEO DIESEL B S10 - COMUM')");
    // The natures the cases name beyond those of the base scenario: the purchase return, the
    // interstate sale, the export, the import and the fuel sale.
    p.executa("insert into natureza (codigo,descricao) values ('5202','DEVOLUCAO DE COMPRA'),('6108','VENDA A NAO "
              "CONTRIBUINTE'),('7102','EXPORTACAO'),('3102','COMPRA DO EXTERIOR'),('5656','VENDA DE COMBUSTIVEL')");
    p.executa("insert into pais (pais,codigo) values ('ALEMANHA','230')");
    // Without an inscription this customer goes out as a non-contributor, which the interstate
    // cases need: they expect indIEDest 9 and the share of the destination state.
    p.executa("update cliente set inscricaoestadual='' where fantasia='PAO & CIA & FILHOS'");
    // "A" rounds to the cent. Tests that need the cutting method "T" set it themselves, after
    // limpaOpcoes(), which does not touch this setting.
    p.executa("update configgeral set metodoaproximacao='A'");
    // None of these forms has a card network, so they are told apart by type or by name: DUPLICATA
    // by its type, CHEQUE and VALE REFEICAO by what they are called.
    p.executa("insert into formapag (descricao,tipopagamento,TefRedeCartao,cgc) values ('CHEQUE','','',''),"
              "('DUPLICATA','DUPLICATA MERCANTIL','',''),('BOLETO','','',''),('VALE REFEICAO','','','')");
    // One folder for the whole test: emite() adds a file for each note and confereFora() hands the
    // folder to the script.
    pasta_ = p.amb.pasta() + QStringLiteral("/geradas");
    QDir().mkpath(pasta_);
  }

  // A movement: header (total = items less discounts, plus IPI and ST values,
  // plus Acrescimo) and items.
  void movimento(const QString& numero, const QString& cliente, const QList<ItemMov>& itens,
                 const QString& natureza = QStringLiteral("5102"), double acrescimo = 0, double somaAoTotal = 0,
                 const QString& extraCab = QString()) {
    // The table follows from the movement's number, and the item rows go to the table of the same
    // name with "det" at the end.
    const QString tabela = TabelaDoMovimento(numero);
    // somaAoTotal is for what the loop below cannot know, such as 5.04 of substitution tax that
    // the customer also pays. It may be negative: -1000 takes out a removed line that the loop
    // will still add.
    double total = acrescimo + somaAoTotal;
    for (const ItemMov& i : itens) {
      QString cols = QStringLiteral("empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,total,natureza,"
                                    "sittrib,icms,tipo,data,codigofornecedor");
      double desconto = 0, ipi = 0;
      // Collects the columns that have a default or come from the item, keyed by name, so that a
      // value given by the case simply overwrites the default.
      QMap<QString, QString> v;
      v[QStringLiteral("natureza")] = sqltexto::q(natureza);
      v[QStringLiteral("icms")] = QStringLiteral("18");
      v[QStringLiteral("tipo")] = QStringLiteral("'1'");
      v[QStringLiteral("codigofornecedor")] = QStringLiteral("''");
      for (const auto& e : i.extra) {
        // Only vldesconto and vlipi also change the header's total. Any other amount given here, a
        // freight or a surcharge for example, has to be passed in somaAoTotal too, or the header
        // and its items disagree.
        v[e.first] = e.second;
        if (e.first == u"vldesconto") desconto = e.second.toDouble();
        if (e.first == u"vlipi") ipi = e.second.toDouble();
      }
      // The gross is rounded before the discount comes off, and the discount is not rounded: 1 x
      // 10 less 2.346 leaves 7.654. That is why the case with this discount passes -0.004, to
      // reach a header of 7.65.
      const double t = ArredondaDuasCasas(i.qtde * i.preco) - desconto;
      // IPI is charged on top of the goods, so it enters the header but not the line's total t,
      // which is also the base for PIS and COFINS.
      total += t + ipi;
      // PIS and COFINS at the usual rates unless the case says otherwise.
      const QList<QPair<QString, QString>> contribuicoes = {
          {QStringLiteral("piscst"), QStringLiteral("'01'")},
          {QStringLiteral("tipodecalculopis"), QStringLiteral("'PERCENTUAL'")},
          {QStringLiteral("pisvbc"), NumeroSql(t)},
          {QStringLiteral("pisppis"), QStringLiteral("1.65")},
          {QStringLiteral("pisvpis"), NumeroSql(ArredondaDuasCasas(t * 0.0165))},
          {QStringLiteral("cofcst"), QStringLiteral("'01'")},
          {QStringLiteral("tipodecalculocofins"), QStringLiteral("'PERCENTUAL'")},
          {QStringLiteral("cofvbc"), NumeroSql(t)},
          {QStringLiteral("cofpcofins"), QStringLiteral("7.6")},
          {QStringLiteral("cofvcofins"), NumeroSql(ArredondaDuasCasas(t * 0.076))}};
      // Fills in only what the case left out. A case that sets piscst to an empty text keeps it
      // empty, which the refusals about PIS rely on.
      for (const auto& c : contribuicoes)
        if (!v.contains(c.first)) v[c.first] = c.second;
      // The four columns with a fixed place are removed from the map with take(), so the loop
      // below does not name them a second time, which the server would refuse. max() with
      // coalesce() gives one row even for an unknown product, described then as "Item".
      QString valores = QStringLiteral("'LOJA',%1,%2,(select coalesce(max(descricao),'Item') from estoque where "
                                       "codigo=%2),(select coalesce(max(descricao),'Item') from estoque where codigo=%2),"
                                       "'UN',%3,%4,%5,%6,%7,%8,%9,curdate(),%10")
                            .arg(sqltexto::q(numero), sqltexto::q(i.codigo), NumeroSql(i.qtde), NumeroSql(i.preco),
                                 NumeroSql(t), v.take(QStringLiteral("natureza")), sqltexto::q(i.sittrib),
                                 v.take(QStringLiteral("icms")), v.take(QStringLiteral("tipo")))
                            .arg(v.take(QStringLiteral("codigofornecedor")));
      // Name and value are appended in the same pass, so the two lists stay in step whatever
      // columns the case added.
      for (auto it = v.begin(); it != v.end(); ++it) {
        cols += u',' + it.key();
        valores += u',' + it.value();
      }
      p.executa(QStringLiteral("insert into %1det (%2) values (%3)").arg(tabela, cols, valores));
    }
    // The header starts without number and model, as a movement not yet invoiced. extraCab is one
    // "column=value": the part before the first "=" joins the column list and the rest the values,
    // and both stay empty when nothing was given. A second column needs an update afterwards.
    p.executa(QStringLiteral("insert into %1 (empresa,numero,cliente,tipo,natureza,total,descontototal,nf,modelo,serie,"
                             "data,observacao,acrescimototal,importacao,vendedor%5) values ('LOJA',%2,%3,'1',%4,%6,0,'',"
                             "'','1',curdate(),'',%7,0,'ANA'%8)")
                  .arg(tabela, sqltexto::q(numero), sqltexto::q(cliente), sqltexto::q(natureza),
                       extraCab.isEmpty() ? QString() : u',' + extraCab.section(u'=', 0, 0))
                  .arg(NumeroSql(total), NumeroSql(acrescimo),
                       extraCab.isEmpty() ? QString() : u',' + extraCab.section(u'=', 1)));
  }
  // A receivable of the movement.
  void recebivel(const QString& numero, const QString& cliente, const QString& forma, double valor, bool pago,
                 const QString& sufixo = QStringLiteral("-F01"), const QString& tipo = QStringLiteral("1")) {
    // The document is the movement's number plus the suffix, and that suffix gives the instalment
    // number: "-F02" goes out as 002. A paid row has a payment date, which turns a card from 03
    // into 04. "AUT123" is the text that a card payment shows later as its authorisation.
    p.executa(QStringLiteral("insert into recpag (empresa,documento,cliente,formapagamento,valorprevisto,valororiginal,"
                             "datavencimento,datapagamento,datadocumento,tipo,tipolancamento,numerodocumento) values "
                             "('LOJA',%1,%2,%3,%4,%4,date_add(curdate(),interval 30 day),%5,curdate(),%6,'NORMAL',"
                             "'AUT123')")
                  .arg(sqltexto::q(numero + sufixo), sqltexto::q(cliente), sqltexto::q(forma), NumeroSql(valor),
                       pago ? QStringLiteral("curdate()") : QStringLiteral("null"), sqltexto::q(tipo)));
  }

  // The flow opened on the movement and ready to build.
  std::unique_ptr<FluxoNFe> abre(const QString& numero, const QString& cliente) {
    // The movement is loaded first and the settings read after it, so options and rows must be in
    // the database before this call. What a case changes on f afterwards affects the screen only.
    auto f = std::make_unique<FluxoNFe>();
    f->MostrarNotaFiscal(QStringLiteral("LOJA"), numero, cliente, QString());
    f->LerConfiguracao();
    // The build refuses a note without an authorised reader of the XML, so one is given here; the
    // case that tests that refusal clears the list again.
    f->Doc.LboxCpjCnpjAutXml = QStringList{QStringLiteral("11222333000181")};
    return f;
  }

  // Builds, signs, validates against the schema and the business rules, sends to
  // the test authority and verifies the signature; the XML kept for the outside
  // check. Empty when every step passed.
  QString emite(FluxoNFe& f) {
    // The steps run in the order a note needs: built, signed, validated, sent. The first that
    // fails ends the method with a text naming the step, so a test prints the cause and not just a
    // false.
    if (!f.MontarNFe(RemetenteNFe::CriarEnviar)) return QStringLiteral("montagem parou");
    TKvNFe& c = f.KvNFe1();
    NotaFiscal* n = c.NotasFiscais().Items(0);
    // These three calls report by exception. The exception's text is kept together with the
    // complete validation error, which tells which element the schema rejected.
    try {
      n->GerarXML();
      n->Assinar();
      n->Validar();
    } catch (const std::exception& e) {
      return QStringLiteral("schema: ") + QString::fromUtf8(e.what()) + u'\n' + n->ErroValidacaoCompleto;
    }
    // Unlike the schema check, the business rules answer with a bool and leave their text on the
    // note.
    if (!n->ValidarRegrasdeNegocios()) return QStringLiteral("regras: ") + n->ErroRegrasdeNegocios;
    // Named after the note's own identifier, so notes of different movements do not overwrite each
    // other in pasta_.
    const QString arquivo = pasta_ + u'/' + n->NumID() + QStringLiteral("-nfe.xml");
    QFile a(arquivo);
    if (!a.open(QIODevice::WriteOnly)) return arquivo;
    a.write(n->XMLAssinado().toUtf8());
    // Closed before the check, because the verification opens the file by its path and must find
    // it complete.
    a.close();
    // The signature covers the element infNFe; an empty text means it verified.
    const QString assinatura = kvtest::nfe::verificaAssinatura(arquivo, QStringLiteral("infNFe"));
    if (!assinatura.isEmpty()) return QStringLiteral("xmlsec1: ") + assinatura;
    // xmllint with the official schema, as a peer reads it.
    QProcess x;
    // xmllint writes its findings to the error channel. Merged, they are in what readAll() returns
    // below.
    x.setProcessChannelMode(QProcess::MergedChannels);
    const QString pl = kvtest::arquivoCompartilhado(QStringLiteral("schemas/nfe/PL_009_V4"));
    // One scratch file, written over by each note, that holds the same signed text without its XML
    // declaration.
    QFile nfe(pasta_ + QStringLiteral("/so-nfe.xml"));
    nfe.open(QIODevice::WriteOnly);
    QString so = n->XMLAssinado();
    // The pattern is anchored at the start, so nothing but a leading declaration is removed and
    // the signed content stays byte for byte the same.
    so.remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*>")));
    nfe.write(so.toUtf8());
    nfe.close();
    x.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"),
                                        pl + QStringLiteral("/nfe_v4.00.xsd"), nfe.fileName()});
    x.waitForFinished(60000);
    if (x.exitCode() != 0) return QStringLiteral("xmllint: ") + QString::fromUtf8(x.readAll());
    try {
      // Sending can fail in two ways: a false answer, explained by the reception's message, or an
      // exception, turned into text by the handler.
      if (!c.Enviar(1, false, true)) return QStringLiteral("envio: ") + c.WebServices().Recepcao->Mensagem;
    } catch (const std::exception& e) {
      return QStringLiteral("envio: ") + QString::fromUtf8(e.what());
    }
    // Status 100 is the authorisation. A note that was received but refused has another status and
    // its reason, and both go into the returned text.
    if (n->cStat() != 100) return QStringLiteral("autoridade: %1 %2").arg(n->cStat()).arg(n->Msg());
    return {};
  }

  // Reads the first note of the flow, so it has to be called before the list of notes is cleared.
  QString xml(FluxoNFe& f) { return f.KvNFe1().NotasFiscais().Items(0)->XMLAssinado(); }
  static QString tag(const QString& x, const QString& nome, int n = 0) {
    const QRegularExpression re(QStringLiteral("<%1>([^<]*)</%1>").arg(nome));
    auto it = re.globalMatch(x);
    for (int i = 0; it.hasNext(); ++i) {
      const auto m = it.next();
      if (i == n) return m.captured(1);
    }
    return QStringLiteral("<none>");
  }

  // The company's options and regime back to the plain normal regime.
  void limpaOpcoes() {
    // The test database keeps what a case switched on, so each case starts from here: every option
    // below off and regime code 3, the normal one. A test that uses a further company option must
    // add it to this list.
    p.executa(
        "update empresa set empresasimplesnacional='F',nfeobservacaopadrao='F',NfeBaseCalculocomIpi='F',"
        "nfebasecalculocomfrete='F',nfebasecalculocomacrescimo='F',CalcularIcmsRetido='F',"
        "nfedestacaricmsnormal='F',nfecalcimportacaoalternativo='F',usarformulapersonalizadaicm='F'");
    p.executa("update configfiscal set crt='3'");
    // Shop-wide options are rows and not columns, so switching them off means deleting them. A new
    // name passed to opcao() as global belongs in this list as well.
    p.executa(
        "delete from cfblob where nome in ('nfeenviarcodfornecedor','nfeexibirseriaisitens',"
        "'usarformulapersonalizadaicm')");
    p.executa("delete from impostoformula");
    // The tax-burden text appears when this rate table exists. Left behind by its own case, it
    // would change the additional information of the notes built after it.
    QFile::remove(CaminhoPrograma(QStringLiteral("\\TabelaIBPTaxSP15.1.B.csv")));
  }
  void opcao(const char* nome, bool global = false) {
    // The same name can exist in two places: global adds a row to the shop's list, otherwise the
    // company's column is set. The formula test depends on the two being kept apart.
    if (global)
      p.executa(QStringLiteral("insert into cfblob (nome,status) values ('%1','T')").arg(QLatin1String(nome)));
    else p.executa(QStringLiteral("update empresa set %1='T'").arg(QLatin1String(nome)));
  }
  // Runs the cases: each built, signed, checked and authorised, then its own checks.
  void roda(const QList<CasoNFe>& casos) {
    for (const CasoNFe& c : casos) {
      SCOPED_TRACE(c.nome);
      // Comes before prepara(), which switches on what its case needs; the other way round it
      // would wipe those options.
      limpaOpcoes();
      // Drops the messages and answers of the previous case, so the messages printed on a failure
      // belong to this one.
      p.roteiro.limpa();
      const QString chave = c.prepara(*this);
      // The customer's name is everything after the first "|", and abre() needs it exactly as
      // stored.
      auto f = abre(chave.section(u'|', 0, 0), chave.section(u'|', 1));
      if (c.tela) c.tela(*f);
      // emite() does not stop the loop: a failing case is reported under its name by the trace and
      // the next one still runs.
      const QString r = emite(*f);
      QStringList msgs;
      for (const auto& m : p.roteiro.mensagens()) msgs << m.texto;
      QString resumo;
      // After a failure the note may not exist at all, so the count is tested first. If it does,
      // its ICMS groups and totals are added to the message, since they are what usually has to be
      // compared.
      if (!r.isEmpty() && f->KvNFe1().NotasFiscais().Count() > 0) {
        const QString x = f->KvNFe1().NotasFiscais().Items(0)->GerarXML();
        // The backreference makes each group end at its own closing tag, so "<ICMS>" does not run
        // on to the end of "<ICMSTot>".
        static const QRegularExpression grupos(QStringLiteral("<(ICMS|ICMSTot)>.*?</\\1>"));
        for (auto it = grupos.globalMatch(x); it.hasNext();) resumo += it.next().captured(0) + u'\n';
      }
      EXPECT_TRUE(r.isEmpty()) << txt(r) << "\n" << txt(msgs.join(u'\n')) << txt(resumo);
      // The case's checks read the signed XML, which is complete only when every step passed.
      if (r.isEmpty() && c.confere) c.confere(xml(*f));
      f->KvNFe1().NotasFiscais().Clear();
    }
    // Runs once after the loop, over all the files this test has written so far.
    confereFora();
  }
  // The outside check: a script recomputes every total of the notes written.
  void confereFora() {
    // The script is independent of the program's own sums, so an error made alike in the items and
    // in the totals can still show.
    QProcess py;
    py.setProcessChannelMode(QProcess::MergedChannels);
    py.start(QStringLiteral("python3"),
             {QStringLiteral(KV_NFE_TESTES "/confere_totais_nfe.py"), pasta_});
    // Fatal, because without a finished process neither its output nor its exit code means
    // anything.
    ASSERT_TRUE(py.waitForFinished(60000));
    const QString saida = QString::fromUtf8(py.readAll());
    EXPECT_EQ(py.exitCode(), 0) << txt(saida);
    // A run that prints nothing fails as well, even with exit code 0: silence could mean that the
    // script looked at no note.
    EXPECT_FALSE(saida.trimmed().isEmpty());
  }
  static ItemMov item(const char* codigo, double qtde, double preco, const char* sittrib,
                      const QList<QPair<QString, QString>>& extra = {}) {
    // Shorthand for the tables below. The code and tax code are passed on as given, an empty one
    // included, which the refusal of a missing tax code uses.
    return ItemMov{QString::fromLatin1(codigo), qtde, preco, QString::fromLatin1(sittrib), extra};
  }

  QString pasta_;
};

using C = QList<QPair<QString, QString>>;

TEST_F(MontagemNFe, RegimeNormalPorCst) {
  roda({
      {"CST 10 com MVA 0,4",
       [](MontagemNFe& t) {
         // 2 x 10.00 is 20.00; raised by the 0.4 margin the substitution base is 28.00, and 18 %
         // of it is 5.04. The customer pays that tax too, so it is passed as an addition and the
         // header becomes 25.04.
         t.movimento(QStringLiteral("VN-00002010"), QStringLiteral("ANA"),
                     {item("0001", 2, 10, "010", C{{"icmssubstituicao", "18"}, {"mva", "0.4"}})}, QStringLiteral("5102"),
                     0, 5.04);
         return QStringLiteral("VN-00002010|ANA");
       },
       nullptr,
       [](const QString& x) {
         EXPECT_EQ(tag(x, QStringLiteral("CST")), QStringLiteral("10"));
         // The margin is stored as a fraction and sent as a percentage with four decimals.
         EXPECT_EQ(tag(x, QStringLiteral("pMVAST")), QStringLiteral("40.0000"));
         EXPECT_EQ(tag(x, QStringLiteral("vBCST")), QStringLiteral("28.00"));
         EXPECT_EQ(tag(x, QStringLiteral("vICMSST")), QStringLiteral("5.04"));
         EXPECT_EQ(tag(x, QStringLiteral("vST")), QStringLiteral("5.04"));
         EXPECT_EQ(tag(x, QStringLiteral("vNF")), QStringLiteral("25.04"));
       }},
      {"CST 10 com a modalidade da BC do ICMS ST da sua situação",
       [](MontagemNFe& t) {
         // The modality given on the item goes out unchanged when the code has substitution; the
         // next case shows the same column ignored for a code without it.
         t.movimento(QStringLiteral("VN-00002012"), QStringLiteral("ANA"),
                     {item("0001", 2, 10, "010", C{{"icmssubstituicao", "18"}, {"mva", "0.4"}, {"modbcst", "4"}})},
                     QStringLiteral("5102"), 0, 5.04);
         return QStringLiteral("VN-00002012|ANA");
       },
       nullptr, [](const QString& x) { EXPECT_EQ(tag(x, QStringLiteral("modBCST")), QStringLiteral("4")); }},
      // A code without substitution sends no modality of the ST base: what its
      // situation states there (9) does not stop the note.
      {"CST 00 com modalidade da BC do ICMS ST fora da tabela na sua situação",
       [](MontagemNFe& t) {
         t.movimento(QStringLiteral("VN-00002013"), QStringLiteral("ANA"),
                     {item("0001", 1, 2.75, "000", C{{"icms", "18"}, {"modbcst", "9"}})});
         return QStringLiteral("VN-00002013|ANA");
       },
       nullptr,
       [](const QString& x) {
         EXPECT_EQ(tag(x, QStringLiteral("CST")), QStringLiteral("00"));
         EXPECT_EQ(tag(x, QStringLiteral("modBCST")), QStringLiteral("<none>"));
         EXPECT_EQ(tag(x, QStringLiteral("vICMS")), QStringLiteral("0.50"));
       }},
      // At the cent on the exact amount, half a cent up: 18 % of 2,75 is 0,50,
      // the own ICMS and the substitution alike (the double gave 0,49).
      {"CST 00 no valor exato",
       [](MontagemNFe& t) {
         t.movimento(QStringLiteral("VN-00002001"), QStringLiteral("ANA"),
                     {item("0001", 1, 2.75, "000", C{{"icms", "18"}})});
         return QStringLiteral("VN-00002001|ANA");
       },
       nullptr, [](const QString& x) { EXPECT_EQ(tag(x, QStringLiteral("vICMS")), QStringLiteral("0.50")); }},
      {"CST 10 no valor exato",
       [](MontagemNFe& t) {
         // Without a margin the substitution base is the price itself: 18 % of 2.75 is 0.495, sent
         // as 0.50. The header therefore gets 0.5 on top of the 2.75.
         t.movimento(QStringLiteral("VN-00002011"), QStringLiteral("ANA"),
                     {item("0001", 1, 2.75, "010", C{{"icmssubstituicao", "18"}})}, QStringLiteral("5102"), 0, 0.5);
         return QStringLiteral("VN-00002011|ANA");
       },
       nullptr, [](const QString& x) { EXPECT_EQ(tag(x, QStringLiteral("vICMSST")), QStringLiteral("0.50")); }},
      {"CST 20 com redução",
       [](MontagemNFe& t) {
         // The base loses 33.33 %: 100.00 becomes 66.67, and 18 % of that is 12.0006, sent as
         // 12.00.
         t.movimento(QStringLiteral("VN-00002020"), QStringLiteral("ANA"),
                     {item("0001", 1, 100, "020", C{{"reducaobase", "33.33"}})});
         return QStringLiteral("VN-00002020|ANA");
       },
       nullptr,
       [](const QString& x) {
         EXPECT_EQ(tag(x, QStringLiteral("pRedBC")), QStringLiteral("33.3300"));
         EXPECT_EQ(tag(x, QStringLiteral("vBC")), QStringLiteral("66.67"));
         EXPECT_EQ(tag(x, QStringLiteral("vICMS")), QStringLiteral("12.00"));
       }},
      {"CST 40 e 41",
       [](MontagemNFe& t) {
         t.movimento(QStringLiteral("VN-00002040"), QStringLiteral("ANA"),
                     {item("0001", 1, 10, "040", C{{"icms", "0"}}), item("0002", 1, 10, "041", C{{"icms", "0"}})});
         return QStringLiteral("VN-00002040|ANA");
       },
       nullptr,
       [](const QString& x) {
         // Comparing the whole group shows that it holds nothing besides origin and code. CST 41
         // shares the group ICMS40, so only its code is looked for.
         EXPECT_TRUE(x.contains(QLatin1String("<ICMS40><orig>0</orig><CST>40</CST></ICMS40>"))) << txt(x);
         EXPECT_TRUE(x.contains(QLatin1String("<CST>41</CST>")));
       }},
      // Codes stored without their leading zero are read with it.
      {"CST 40 sem a origem, PIS 6 e COFINS 7",
       [](MontagemNFe& t) {
         // The ICMS code lacks its origin, the PIS code its zero, and the COFINS code has a blank
         // where the zero belongs. They must come out as 0 with 40, 06 and 07. The calculation
         // type is emptied because these codes carry no rate.
         t.movimento(QStringLiteral("VN-00002041"), QStringLiteral("ANA"),
                     {item("0001", 1, 10, "40",
                           C{{"icms", "0"},
                             {"piscst", "'6'"},
                             {"tipodecalculopis", "''"},
                             {"cofcst", "' 7'"},
                             {"tipodecalculocofins", "''"}})});
         return QStringLiteral("VN-00002041|ANA");
       },
       nullptr,
       [](const QString& x) {
         EXPECT_TRUE(x.contains(QLatin1String("<ICMS40><orig>0</orig><CST>40</CST></ICMS40>"))) << txt(x);
         EXPECT_TRUE(x.contains(QLatin1String("<PISNT><CST>06</CST></PISNT>"))) << txt(x);
         EXPECT_TRUE(x.contains(QLatin1String("<COFINSNT><CST>07</CST></COFINSNT>"))) << txt(x);
       }},
      {"CST 60 de combustível com repasse",
       [](MontagemNFe& t) {
         // Product 0004 is the fuel of the set-up and 5656 a fuel CFOP. Together with a
         // substitution rate this turns code 60 into the group ICMSST, whose destination base is
         // the line's 10 x 6.00.
         t.movimento(QStringLiteral("VN-00002060"), QStringLiteral("ANA"),
                     {item("0004", 10, 6, "060", C{{"icms", "0"}, {"icmssubstituicao", "18"}})}, QStringLiteral("5656"));
         return QStringLiteral("VN-00002060|ANA");
       },
       nullptr,
       [](const QString& x) {
         EXPECT_TRUE(x.contains(QLatin1String("<ICMSST>"))) << txt(x);
         EXPECT_EQ(tag(x, QStringLiteral("cProdANP")), QStringLiteral("820101034"));
         EXPECT_EQ(tag(x, QStringLiteral("vBCSTDest")), QStringLiteral("60.00"));
       }},
      {"CST 90",
       [](MontagemNFe& t) {
         // 50.00 at the default rate of 18 is 9.00.
         t.movimento(QStringLiteral("VN-00002090"), QStringLiteral("ANA"), {item("0001", 1, 50, "090")});
         return QStringLiteral("VN-00002090|ANA");
       },
       nullptr, [](const QString& x) { EXPECT_EQ(tag(x, QStringLiteral("vICMS")), QStringLiteral("9.00")); }},
      // The shop's own formulas give each item's base and tax; each at the cent
      // as printed before the note's totals add them.
      {"CST 00 pelas fórmulas da loja",
       [](MontagemNFe& t) {
         t.opcao("usarformulapersonalizadaicm");  // the issuing company's box
         t.p.executa("delete from impostoformula");
         // Here the order matters: the old formulas go first, then row 1 is written. 10.15 x
         // 0.6667 is 6.767, sent as 6.77, and the tax of 1.218 as 1.22.
         t.p.executa(
             "insert into impostoformula (recno,baseicms,valoricms,baseicmsst,valoricmsst) values "
             "(1,'total*0.6667','total*0.6667*0.18','0','0')");
         t.movimento(QStringLiteral("VN-00002095"), QStringLiteral("ANA"),
                     {item("0001", 1, 10.15, "000"), item("0002", 1, 10.15, "000")});
         return QStringLiteral("VN-00002095|ANA");
       },
       nullptr,
       [](const QString& x) {
         EXPECT_EQ(x.count(QLatin1String("<vBC>6.77</vBC><pICMS>18.0000</pICMS><vICMS>1.22</vICMS>")), 2) << txt(x);
         // vBC and vICMS also occur in the items, so the search starts at the totals. They are
         // 6.77 twice and 1.22 twice; adding the raw bases would give 13.53.
         const qsizetype total = x.indexOf(QLatin1String("<ICMSTot>"));
         ASSERT_GE(total, 0);
         EXPECT_EQ(tag(x.mid(total), QStringLiteral("vBC")), QStringLiteral("13.54"));
         EXPECT_EQ(tag(x.mid(total), QStringLiteral("vICMS")), QStringLiteral("2.44"));
       }},
      {"IPI",
       [](MontagemNFe& t) {
         // 10 % of 20.00 is 2.00. movimento() adds vlipi to the header by itself, hence no extra
         // amount and a note of 22.00.
         t.movimento(QStringLiteral("VN-00002091"), QStringLiteral("ANA"),
                     {item("0001", 2, 10, "000", C{{"ipi", "10"}, {"vlipi", "2"}, {"ipicst", "'50'"}})});
         return QStringLiteral("VN-00002091|ANA");
       },
       nullptr,
       [](const QString& x) {
         EXPECT_TRUE(x.contains(QLatin1String("<IPITrib><CST>50</CST><vBC>20.00</vBC><pIPI>10.0000</pIPI>"
                                              "<vIPI>2.00</vIPI></IPITrib>")))
             << txt(x);
         // With one item, occurrence 0 is the item's IPI and occurrence 1 the total's.
         EXPECT_EQ(tag(x, QStringLiteral("vIPI"), 1), QStringLiteral("2.00"));
         EXPECT_EQ(tag(x, QStringLiteral("vNF")), QStringLiteral("22.00"));
       }},
      // Each item's IPI, PIS and COFINS stored with fractions of a cent (5 % of
      // 10,15: 0,5075; 1,65 %: 0,1675; 7,6 %: 0,7714) go at the cent, and the
      // totals are their sums (1,53, 0,51, 2,31, not 1,5225, 0,5025, 2,3142 at
      // the cent, which the authority refuses: 538, 602, 603).
      {"IPI, PIS e COFINS de três itens com fração de centavo",
       [](MontagemNFe& t) {
         const C ipi{{"ipi", "5"}, {"vlipi", "0.5075"}, {"ipicst", "'50'"}, {"pisvpis", "0.1675"},
                     {"cofvcofins", "0.7714"}};
         t.movimento(QStringLiteral("VN-00002093"), QStringLiteral("ANA"),
                     {item("0001", 1, 10.15, "000", ipi), item("0002", 1, 10.15, "000", ipi),
                      item("0003", 1, 10.15, "000", ipi)});
         return QStringLiteral("VN-00002093|ANA");
       },
       nullptr,
       [](const QString& x) {
         for (int i = 0; i < 3; ++i) EXPECT_EQ(tag(x, QStringLiteral("vIPI"), i), QStringLiteral("0.51"));
         EXPECT_EQ(tag(x, QStringLiteral("vIPI"), 3), QStringLiteral("1.53"));
         EXPECT_EQ(tag(x, QStringLiteral("vPIS"), 3), QStringLiteral("0.51"));
         EXPECT_EQ(tag(x, QStringLiteral("vCOFINS"), 3), QStringLiteral("2.31"));
         // The movement's own total rules here: three times 10.15 + 0.5075 is 31.9725, so 31.97,
         // one cent under the 30.45 and 1.53 of the parts. How such a cent is settled on the last
         // item is tested by ItensComFracaoDeCentavoSomamOValorDaNota.
         EXPECT_EQ(tag(x, QStringLiteral("vNF")), QStringLiteral("31.97"));
       }},
      {"IPI de código sem o zero à esquerda",
       [](MontagemNFe& t) {
         // Code 5 is read as 05, one of the codes without tax, so the IPI goes out in the group
         // IPINT with no base or rate, although a rate of 10 is stored.
         t.movimento(QStringLiteral("VN-00002092"), QStringLiteral("ANA"),
                     {item("0001", 2, 10, "000", C{{"ipi", "10"}, {"vlipi", "0"}, {"ipicst", "'5'"}})});
         return QStringLiteral("VN-00002092|ANA");
       },
       nullptr, [](const QString& x) { EXPECT_TRUE(x.contains(QLatin1String("<IPINT><CST>05</CST></IPINT>"))) << txt(x); }},
  });
}

// The ICMS by the shop's own formula follows the issuing company's box (the
// companies screen), not a shop-wide option of the same name.
TEST_F(MontagemNFe, IcmsPelaFormulaQuandoAEmpresaMarca) {
  // Both cases store the same formula and the same movement, and differ only in where the option
  // was switched on. The formula doubles the base, so the XML shows whether it was used: 40.00 and
  // 7.20 with it, 20.00 and 3.60 without.
  const auto formula = [](MontagemNFe& t, const QString& numero) -> QString {
    t.p.executa(
        "insert into impostoformula (recno,baseicms,valoricms,baseicmsst,valoricmsst) values "
        "(1,'total*2','total*2*0.18','0','0')");
    t.movimento(numero, QStringLiteral("ANA"), {item("0001", 2, 10, "000")});
    return numero + QStringLiteral("|ANA");
  };
  const auto icms = [](const char* vBC, const char* vICMS) {
    // Captures the two pointers by value. They point to string literals, which live as long as the
    // program, so the returned check may outlive this call.
    return [vBC, vICMS](const QString& x) {
      EXPECT_EQ(tag(x, QStringLiteral("vBC")), QLatin1String(vBC));
      EXPECT_EQ(tag(x, QStringLiteral("vICMS")), QLatin1String(vICMS));
    };
  };
  roda({
      {"marcada na empresa",
       [&](MontagemNFe& t) {
         t.opcao("usarformulapersonalizadaicm");
         return formula(t, QStringLiteral("VN-00002100"));
       },
       nullptr, icms("40.00", "7.20")},
      {"só na lista da loja",
       [&](MontagemNFe& t) {
         // Writes only the shop's row. The company's column stays off, so the formula stored by
         // the next line must have no effect.
         t.opcao("usarformulapersonalizadaicm", true);
         return formula(t, QStringLiteral("VN-00002101"));
       },
       nullptr, icms("20.00", "3.60")},
  });
}

TEST_F(MontagemNFe, VendaNormalAssinadaValidadaEAutorizada) {
  // 2 x 10.00 and 1 x 5.50 make 25.50, received in cash below, so payment code 01 is expected.
  movimento(QStringLiteral("VN-00001001"), QStringLiteral("ANA"),
            {{QStringLiteral("0001"), 2, 10}, {QStringLiteral("0002"), 1, 5.5}});
  recebivel(QStringLiteral("VN-00001001"), QStringLiteral("ANA"), QStringLiteral("DINHEIRO"), 25.5, true);
  auto f = abre(QStringLiteral("VN-00001001"), QStringLiteral("ANA"));
  const QString r = emite(*f);
  EXPECT_TRUE(r.isEmpty()) << txt(r) << txt(p.roteiro.mensagens().empty() ? QString() : p.roteiro.ultima().texto);
  const QString x = xml(*f);
  EXPECT_EQ(tag(x, QStringLiteral("vNF")), QStringLiteral("25.50"));
  EXPECT_EQ(tag(x, QStringLiteral("tPag")), QStringLiteral("01"));
}

// A sale holding a line the customer gave back in an exchange (kind X, its
// detail marked "[Troca]") invoices only the goods sold: 2 x 10,00 sold and
// 5,50 given back make a note of one item, 20,00 of products and 20,00 to pay,
// the sale's own total, where the goods given back went in as sold (25,50 of
// products against the sale's 20,00).
TEST_F(MontagemNFe, LinhaDevolvidaNaTrocaFicaForaDaNota) {
  // movimento() knows nothing of exchanges and stores a header of 25.50 with both lines. The two
  // updates that follow give the rows the shape of an exchange: the mark on the line, 20.00 to pay
  // and 5.50 taken back.
  movimento(
      QStringLiteral("VN-00001005"), QStringLiteral("ANA"),
      {{QStringLiteral("0001"), 2, 10},
       {QStringLiteral("0002"), 1, 5.5, QStringLiteral("000"), {{QStringLiteral("tipo"), QStringLiteral("'X'")}}}});
  p.executa("update vendadet set detalhada=concat('[Troca] ',detalhada) where numero='VN-00001005' and tipo='X'");
  p.executa("update venda set total=20,totaltroca=5.5 where numero='VN-00001005'");
  recebivel(QStringLiteral("VN-00001005"), QStringLiteral("ANA"), QStringLiteral("DINHEIRO"), 20, true);
  auto f = abre(QStringLiteral("VN-00001005"), QStringLiteral("ANA"));
  const QString r = emite(*f);
  EXPECT_TRUE(r.isEmpty()) << txt(r) << txt(p.roteiro.mensagens().empty() ? QString() : p.roteiro.ultima().texto);
  const QString x = xml(*f);
  // Counts the items first; the occurrences numbered 1 below are the note's totals only because
  // there is a single item.
  EXPECT_EQ(x.count(QLatin1String("<det nItem=")), 1);
  EXPECT_EQ(tag(x, QStringLiteral("cProd")), QStringLiteral("0001"));
  EXPECT_EQ(tag(x, QStringLiteral("vProd"), 1), QStringLiteral("20.00"));
  EXPECT_EQ(tag(x, QStringLiteral("vNF")), QStringLiteral("20.00"));
  EXPECT_EQ(tag(x, QStringLiteral("vICMS"), 1), QStringLiteral("3.60"));
}

TEST_F(MontagemNFe, SimplesNacionalPorCsosn) {
  // The regime needs both settings, the company's flag and code 1 in the fiscal settings; with
  // code 3 a CSOSN is refused. limpaOpcoes() sets both back before the next case.
  const auto simples = [](MontagemNFe& t) {
    t.opcao("empresasimplesnacional");
    t.p.executa("update configfiscal set crt='1'");
  };
  roda({
      {"CSOSN 101 e 102 com a observação padrão",
       [&](MontagemNFe& t) {
         simples(t);
         t.opcao("nfeobservacaopadrao");
         // For code 101 the column icms holds the credit rate: 2.5 % of 100.00 is 2.50. Code 102
         // gives no credit, and its 20.00 adds nothing to it.
         t.movimento(QStringLiteral("VN-00003101"), QStringLiteral("ANA"),
                     {item("0001", 1, 100, "0101", C{{"icms", "2.5"}}), item("0002", 1, 20, "0102", C{{"icms", "0"}})});
         return QStringLiteral("VN-00003101|ANA");
       },
       nullptr,
       [](const QString& x) {
         EXPECT_TRUE(x.contains(QLatin1String("<ICMSSN101><orig>0</orig><CSOSN>101</CSOSN><pCredSN>2.5000</pCredSN>"
                                              "<vCredICMSSN>2.50</vCredICMSSN></ICMSSN101>")))
             << txt(x);
         EXPECT_TRUE(x.contains(QLatin1String("<CSOSN>102</CSOSN>")));
         EXPECT_TRUE(tag(x, QStringLiteral("infCpl"))
                         .contains(QStringLiteral("Documento emitido por ME ou EPP optante pelo simples nacional")));
         EXPECT_TRUE(tag(x, QStringLiteral("infCpl")).contains(QStringLiteral("correspondente a aliquota de 2,50%")))
             << txt(tag(x, QStringLiteral("infCpl")));
       }},
      // The credit at the cent on the exact amount, half a cent up, as the
      // observation's total: 18 % of 2,75 is 0,50 (the double gave 0,49).
      {"CSOSN 101 com o crédito no valor exato",
       [&](MontagemNFe& t) {
         simples(t);
         t.movimento(QStringLiteral("VN-00003111"), QStringLiteral("ANA"),
                     {item("0001", 1, 2.75, "0101", C{{"icms", "18"}})});
         return QStringLiteral("VN-00003111|ANA");
       },
       nullptr,
       [](const QString& x) { EXPECT_EQ(tag(x, QStringLiteral("vCredICMSSN")), QStringLiteral("0.50")) << txt(x); }},
      {"CSOSN 201 e 202 com as somas da substituição",
       [&](MontagemNFe& t) {
         simples(t);
         // With the 0.4 margin the bases are 140.00 and 70.00; at 18 % that is 25.20 and 12.60,
         // together the 37.8 added to the header.
         t.movimento(QStringLiteral("VN-00003201"), QStringLiteral("ANA"),
                     {item("0001", 1, 100, "0201", C{{"icms", "18"}, {"icmssubstituicao", "18"}, {"mva", "0.4"}}),
                      item("0002", 1, 50, "0202", C{{"icms", "18"}, {"icmssubstituicao", "18"}, {"mva", "0.4"}})},
                     QStringLiteral("5102"), 0, 37.8);
         return QStringLiteral("VN-00003201|ANA");
       },
       [](FluxoNFe& f) { Q_UNUSED(f); },
       [](const QString& x) {
         EXPECT_TRUE(x.contains(QLatin1String("<CSOSN>201</CSOSN>"))) << txt(x);
         EXPECT_TRUE(x.contains(QLatin1String("<CSOSN>202</CSOSN>")));
       }},
      // The movement's tax routine reads them as CSOSN too: their substitution
      // is computed (not read as CST 01 and 02, which carry none).
      {"CSOSN 201 e 202 sem a origem com a substituição",
       [&](MontagemNFe& t) {
         simples(t);
         t.movimento(QStringLiteral("VN-00003203"), QStringLiteral("ANA"),
                     {item("0001", 1, 100, "201", C{{"icms", "18"}, {"icmssubstituicao", "18"}, {"mva", "0.4"}}),
                      item("0002", 1, 50, "202", C{{"icms", "18"}, {"icmssubstituicao", "18"}, {"mva", "0.4"}})},
                     QStringLiteral("5102"), 0, 37.8);
         return QStringLiteral("VN-00003203|ANA");
       },
       nullptr,
       [](const QString& x) {
         // Cutting at each group's opening tag makes the search find that item's base and not the
         // first one in the document.
         EXPECT_EQ(tag(x.section(QStringLiteral("<ICMSSN201>"), 1), QStringLiteral("vBCST")), "140.00") << txt(x);
         EXPECT_EQ(tag(x.section(QStringLiteral("<ICMSSN202>"), 1), QStringLiteral("vBCST")), "70.00");
         const QString total = x.section(QStringLiteral("<ICMSTot>"), 1);
         EXPECT_EQ(tag(total, QStringLiteral("vBCST")) + u'|' + tag(total, QStringLiteral("vST")), "210.00|37.80");
       }},
      {"CSOSN digitado sem a origem",
       [&](MontagemNFe& t) {
         simples(t);
         // The short and the full form of the same code must lead to the same group, so it is
         // counted twice.
         t.movimento(QStringLiteral("VN-00003102"), QStringLiteral("ANA"),
                     {item("0001", 1, 10, "102", C{{"icms", "0"}}), item("0002", 1, 10, "0102", C{{"icms", "0"}})});
         return QStringLiteral("VN-00003102|ANA");
       },
       nullptr,
       [](const QString& x) {
         EXPECT_EQ(x.count(QLatin1String("<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>")), 2) << txt(x);
       }},
      {"CSOSN 500 e 900",
       [&](MontagemNFe& t) {
         simples(t);
         // Code 500 needs no rate, and 900 is given one of 12; both only have to reach the
         // authority under their own code.
         t.movimento(QStringLiteral("VN-00003500"), QStringLiteral("ANA"),
                     {item("0001", 1, 10, "0500", C{{"icms", "0"}}), item("0002", 1, 10, "0900", C{{"icms", "12"}})});
         return QStringLiteral("VN-00003500|ANA");
       },
       nullptr,
       [](const QString& x) {
         EXPECT_TRUE(x.contains(QLatin1String("<CSOSN>500</CSOSN>"))) << txt(x);
         EXPECT_TRUE(x.contains(QLatin1String("<CSOSN>900</CSOSN>")));
       }},
      // Each item's reduced base at the cent, as printed: the note's base adds
      // 6,77 + 6,77, never the cut-off 13,53 of the unrounded bases.
      {"CSOSN 900 com redução da base",
       [&](MontagemNFe& t) {
         simples(t);
         // The third item is there to be left out: its 0.36 (3.5 % of 10.15) is a credit for the
         // buyer and must not enter the note's base or tax, which stay at the two items of code
         // 900.
         t.movimento(QStringLiteral("VN-00003900"), QStringLiteral("ANA"),
                     {item("0001", 1, 10.15, "0900", C{{"reducaobase", "33.33"}}),
                      item("0002", 1, 10.15, "0900", C{{"reducaobase", "33.33"}}),
                      item("0001", 1, 10.15, "0101", C{{"icms", "3.5"}})});
         return QStringLiteral("VN-00003900|ANA");
       },
       nullptr,
       [](const QString& x) {
         EXPECT_EQ(x.count(QLatin1String("<vBC>6.77</vBC><pRedBC>33.3300</pRedBC><pICMS>18.0000</pICMS><vICMS>1.22"
                                         "</vICMS>")),
                   2)
             << txt(x);
         EXPECT_EQ(tag(x, QStringLiteral("vCredICMSSN")), QStringLiteral("0.36"));
         const qsizetype total = x.indexOf(QLatin1String("<ICMSTot>"));
         ASSERT_GE(total, 0);
         EXPECT_EQ(tag(x.mid(total), QStringLiteral("vBC")), QStringLiteral("13.54"));
         EXPECT_EQ(tag(x.mid(total), QStringLiteral("vICMS")), QStringLiteral("2.44"));
       }},
  });
}

// Values typed for the whole note, a complementary note's on its page or the
// movement's typed by hand, go out as typed: in the totals and, summing to them,
// on the items (the complement on the first item, the movement's shared as the
// items carried the computed ones).
TEST_F(MontagemNFe, ValoresDigitadosDaNotaNosTotaisENosItens) {
  // Reads base and tax of the first two items as "base/tax". The separator "<ICMS>" with its
  // closing bracket matches neither "<ICMSTot>" nor the inner groups such as "<ICMS00>", so part i
  // + 1 belongs to item i.
  const auto icmsDosItens = [](const QString& x) {
    QStringList r;
    for (int i = 0; i < 2; ++i) {
      const QString icms = x.section(QStringLiteral("<ICMS>"), i + 1, i + 1).section(QStringLiteral("</ICMS>"), 0, 0);
      r << tag(icms, QStringLiteral("vBC")) + u'/' + tag(icms, QStringLiteral("vICMS"));
    }
    return r;
  };
  // The same pair taken from the totals, cut out first because the items use the same element
  // names.
  const auto total = [](const QString& x) -> QString {
    const QString t = x.section(QStringLiteral("<ICMSTot>"), 1).section(QStringLiteral("</ICMSTot>"), 0, 0);
    return tag(t, QStringLiteral("vBC")) + u'/' + tag(t, QStringLiteral("vICMS"));
  };
  // A complementary note of the movement (its reference stored), with Base ICMS
  // 10,00 and Valor ICMS 1,80 typed on its page.
  const auto complementar = [](const char* numero, QList<ItemMov> itens) {
    // Captures by copy, since the returned function runs later, inside roda(), when the arguments
    // of this call are gone.
    return [=](MontagemNFe& t) -> QString {
      t.p.executa(QStringLiteral("insert into nfeconhecimento (numero,empresa,chvacesso,tipo) values ('%1','LOJA',"
                                 "'35240111222333000181550010000012341000012345','')")
                      .arg(QLatin1String(numero)));
      t.movimento(QLatin1String(numero), QStringLiteral("ANA"), itens);
      return QLatin1String(numero) + QStringLiteral("|ANA");
    };
  };
  // Stands for what the user types, in the Brazilian format. The purpose has to be set too: it is
  // what makes the build read these fields as the complement's values.
  const auto telaComplementar = [](FluxoNFe& f) {
    f.Doc.Finalidade = FinalidadeNFe::Complementar;
    f.Doc.edtBaseCalcIcms = QStringLiteral("10,00");
    f.Doc.edtValoricms = QStringLiteral("1,80");
    f.Doc.EdtTotalNota = QStringLiteral("200,00");
  };
  roda({
      {"nota complementar de dois itens",
       complementar("VN-00004021", {item("0001", 1, 100, "000"), item("0002", 1, 100, "000")}), telaComplementar,
       [&](const QString& x) {
         EXPECT_EQ(tag(x, QStringLiteral("finNFe")), QStringLiteral("2"));
         EXPECT_EQ(total(x), QStringLiteral("10.00/1.80")) << txt(x);
         // The second item keeps a group with zeros. Its own computed 100.00 and 18.00 must
         // vanish, or the items would exceed the typed total.
         EXPECT_EQ(icmsDosItens(x), (QStringList{"10.00/1.80", "0.00/0.00"}));
       }},
      {"valores do movimento digitados à mão",
       [](MontagemNFe& t) {
         t.movimento(QStringLiteral("VN-00004022"), QStringLiteral("ANA"),
                     {item("0001", 1, 100, "000"), item("0002", 1, 100, "000")});
         // The "S" marks the header's taxes as typed by hand. 150 and 27 are then shared as the
         // computed values were: two equal items take 75.00 and 13.50 each.
         t.p.executa("update venda set useraltbasereg='S',valorbcicms=150,valoricms=27 where numero='VN-00004022'");
         return QStringLiteral("VN-00004022|ANA");
       },
       nullptr,
       [&](const QString& x) {
         EXPECT_EQ(total(x), QStringLiteral("150.00/27.00")) << txt(x);
         EXPECT_EQ(icmsDosItens(x), (QStringList{"75.00/13.50", "75.00/13.50"}));
       }},
      // A first item whose tax code holds no ICMS of its own (CST 40): the
      // values go on the first item that holds them, never onto one the XML
      // drops, and that item's computed ICMS counts in no total.
      {"nota complementar com o primeiro item isento",
       complementar("VN-00004023", {item("0001", 1, 100, "040", C{{"icms", "0"}}), item("0002", 1, 100, "000")}),
       telaComplementar,
       [&](const QString& x) {
         EXPECT_EQ(total(x), QStringLiteral("10.00/1.80")) << txt(x);
         EXPECT_EQ(icmsDosItens(x), (QStringList{"<none>/<none>", "10.00/1.80"}));
       }},
      {"valores digitados à mão com um item isento",
       [](MontagemNFe& t) {
         // The exempt line keeps the default rate of 18 in its row. Even so it takes no share, and
         // the second item receives the whole 150.00 and 27.00.
         t.movimento(QStringLiteral("VN-00004024"), QStringLiteral("ANA"),
                     {item("0001", 1, 100, "040"), item("0002", 1, 100, "000")});
         t.p.executa("update venda set useraltbasereg='S',valorbcicms=150,valoricms=27 where numero='VN-00004024'");
         return QStringLiteral("VN-00004024|ANA");
       },
       nullptr,
       [&](const QString& x) {
         EXPECT_EQ(total(x), QStringLiteral("150.00/27.00")) << txt(x);
         EXPECT_EQ(icmsDosItens(x), (QStringList{"<none>/<none>", "150.00/27.00"}));
       }},
  });
}

TEST_F(MontagemNFe, ImportacaoDevolucaoComplementarInterestadualEExportacao) {
  // A foreign supplier: state "EX", no CNPJ or CPF, and a foreign identification that must come
  // out as idEstrangeiro.
  p.executa("insert into fornec (id_fornecedor,fantasia,nome,cgc,cpf,endereco,numero,bairro,cidade,uf,cep,"
            "fonecomercial,InscricaoEstadual,pais,email,contribuinte,atividade,identificaestrangeiro) values (21,"
            "'HANSA','Hansa Maschinen GmbH','','','Hafenstrasse','5','Hafen','Hamburg','EX','','','','ALEMANHA','',"
            "'F','','DE123456789')");
  // The customer for the export case. Its country is the one added in the set-up, because the note
  // needs a country that has a code.
  p.executa("insert into cliente (id_cliente,fantasia,nome,cpf,cgc,endereco,numero,bairro,cidade,uf,cep,"
            "fonecomercial,InscricaoEstadual,pais,email,contribuinte,atividade,empresa,codigo,identificaestrangeiro) "
            "values (13,'LISBOA','Lisboa Comercio Lda','','','Rua Augusta','10','Baixa','Lisboa','EX','','','',"
            "'ALEMANHA','','F','','LOJA','000013','PT500100200')");
  p.executa("insert into cidade (cidade,cidadecodigo) values ('Hamburg','9999999'),('Lisboa','9999999')");
  // The import declaration's fields, shared by the import cases. The exporter is given by the
  // supplier's short name as stored above.
  const auto declaracao = [](FluxoNFe& f) {
    f.Doc.EdtDeclaNumerodi = QStringLiteral("2412345678");
    f.Doc.EdtDeclaDatadi = QStringLiteral("01/12/2026");
    f.Doc.EdtDeclaLocal = QStringLiteral("Santos");
    f.Doc.EdtDeclaUF = QStringLiteral("SP");
    f.Doc.EdtDeclaDataDesem = QStringLiteral("05/12/2026");
    f.Doc.EdtDeclaCodExportador = QStringLiteral("HANSA");
    f.Doc.EdtCodigoFabricante = QStringLiteral("HM01");
  };
  roda({
      {"compra do exterior com DI, adição, II e o ICMS por dentro",
       [](MontagemNFe& t) {
         // The tax is part of its own base: 1000 of goods, 200 import duty, 100 IPI, 21 PIS and
         // 96.50 COFINS make 1417.50, divided by 0.82 that is 1728.66, and 18 % of it is 311.16.
         t.movimento(QStringLiteral("CP-00004001"), QStringLiteral("HANSA"),
                     {item("0001", 1, 1000, "100",
                           C{{"tipo", "'2'"}, {"vlipi", "100"}, {"ipi", "10"}, {"valorimportacao", "200"},
                             {"pisvpis", "21"}, {"pisvbc", "1000"}, {"pisppis", "2.1"}, {"cofvcofins", "96.5"},
                             {"cofvbc", "1000"}, {"cofpcofins", "9.65"}})},
                     QStringLiteral("3102"));
         return QStringLiteral("CP-00004001|HANSA");
       },
       declaracao,
       [](const QString& x) {
         EXPECT_EQ(tag(x, QStringLiteral("vBC")), QStringLiteral("1728.66")) << txt(x);
         EXPECT_EQ(tag(x, QStringLiteral("vICMS")), QStringLiteral("311.16"));
         EXPECT_EQ(tag(x, QStringLiteral("nDI")), QStringLiteral("2412345678"));
         EXPECT_EQ(tag(x, QStringLiteral("cFabricante")), QStringLiteral("HM01"));
         EXPECT_EQ(tag(x, QStringLiteral("vII")), QStringLiteral("200.00"));
         // A purchase is an entry, so the operation type is 0 although the shop itself issues the
         // note.
         EXPECT_EQ(tag(x, QStringLiteral("tpNF")), QStringLiteral("0"));
         EXPECT_EQ(tag(x, QStringLiteral("idEstrangeiro")), QStringLiteral("DE123456789"));
       }},
      {"regra alternativa da importação",
       [](MontagemNFe& t) {
         // Switches on the second way to compute the base. It adds the customs expenses, 50 here,
         // and takes the import amount from the header as set below.
         t.opcao("nfecalcimportacaoalternativo");
         t.movimento(QStringLiteral("CP-00004002"), QStringLiteral("HANSA"),
                     {item("0001", 1, 1000, "100",
                           C{{"tipo", "'2'"}, {"valorimportacao", "200"}, {"despesaaduaneira", "50"}})},
                     QStringLiteral("3102"));
         t.p.executa("update venda set importacao=200 where numero='CP-00004002'");
         return QStringLiteral("CP-00004002|HANSA");
       },
       declaracao,
       [](const QString& x) {
         // (50 + 16.5 + 76 + 1000 + 200) / 82 x 100 (PIS and COFINS of 1000 at 1.65 and 7.6).
         EXPECT_EQ(tag(x, QStringLiteral("vBC")), QStringLiteral("1637.20")) << txt(x);
       }},
      // A line removed from the purchase, or given back in an exchange, is on no
      // item of the note: the whole import amount goes to the lines the note
      // carries, where a share of it went with the line left out (1515.24).
      {"regra alternativa da importação com um item retirado",
       [](MontagemNFe& t) {
         t.opcao("nfecalcimportacaoalternativo");
         // Kind "R" marks the removed line. movimento() adds its 1000 like any other, and the
         // -1000 takes it out of the header again. With half of the 200 lost to that line the base
         // would be 1242.50 / 0.82, or 1515.24.
         t.movimento(QStringLiteral("CP-00004012"), QStringLiteral("HANSA"),
                     {item("0001", 1, 1000, "100",
                           C{{"tipo", "'2'"}, {"valorimportacao", "200"}, {"despesaaduaneira", "50"}}),
                      item("0002", 1, 1000, "100", C{{"tipo", "'R'"}})},
                     QStringLiteral("3102"), 0, -1000);
         t.p.executa("update venda set importacao=200 where numero='CP-00004012'");
         return QStringLiteral("CP-00004012|HANSA");
       },
       declaracao,
       [](const QString& x) { EXPECT_EQ(tag(x, QStringLiteral("vBC")), QStringLiteral("1637.20")) << txt(x); }},
      {"regra alternativa da importação com um item trocado",
       [](MontagemNFe& t) {
         t.opcao("nfecalcimportacaoalternativo");
         // The same amounts with kind "X", the line given back in an exchange: both kinds must be
         // left out before the import amount is shared.
         t.movimento(QStringLiteral("CP-00004013"), QStringLiteral("HANSA"),
                     {item("0001", 1, 1000, "100",
                           C{{"tipo", "'2'"}, {"valorimportacao", "200"}, {"despesaaduaneira", "50"}}),
                      item("0002", 1, 1000, "100", C{{"tipo", "'X'"}})},
                     QStringLiteral("3102"), 0, -1000);
         t.p.executa("update venda set importacao=200 where numero='CP-00004013'");
         return QStringLiteral("CP-00004013|HANSA");
       },
       declaracao,
       [](const QString& x) { EXPECT_EQ(tag(x, QStringLiteral("vBC")), QStringLiteral("1637.20")) << txt(x); }},
      {"devolução com referências",
       [](MontagemNFe& t) {
         // Six references, one for each way out: an NF-e key, a CT-e key, two paper notes, a
         // producer's note and a till receipt. The first two differ only in the model inside the
         // key, 55 or 57, since their type is empty.
         t.p.executa("insert into nfeconhecimento (numero,empresa,chvacesso,tipo,uf,mesemis,cnpj,inscestadual,modelo,"
                     "serie,numeronf,numecf,numcoo) values ('DF-00004003','LOJA','35240111444777000161550010000012341000012345',"
                     "'','','','','','','','','',''),('DF-00004003','LOJA','35240111444777000161570010000000991000000991',"
                     "'','','','','','','','','',''),('DF-00004003','LOJA','','Nota Fiscal','SP','2401','11.444.777/0001-61','',"
                     "'02','002','1234','',''),('DF-00004003','LOJA','','Nota Fiscal','SP','01/24','11.444.777/0001-61','',"
                     "'','','1235','',''),('DF-00004003','LOJA','','Produtor','SP','2401','52998224725','110042490114','04',"
                     "'1','55','',''),('DF-00004003','LOJA','','Cupom','','','','','2D','','','001','000123')");
         t.movimento(QStringLiteral("DF-00004003"), QStringLiteral("DISTRIBUIDORA"), {item("0001", 1, 30, "000")},
                     QStringLiteral("5202"));
         return QStringLiteral("DF-00004003|DISTRIBUIDORA");
       },
       [](FluxoNFe& f) { f.Doc.Finalidade = FinalidadeNFe::Devolucao; },
       [](const QString& x) {
         EXPECT_EQ(tag(x, QStringLiteral("finNFe")), QStringLiteral("4"));
         // The key with model 55 in it; counting refNFe next proves that the other key did not
         // come here as well.
         EXPECT_EQ(tag(x, QStringLiteral("refNFe")), QStringLiteral("35240111444777000161550010000012341000012345"));
         // A key chosen as a CT-e (model 57) goes as one, where it went as an NF-e's.
         EXPECT_EQ(x.count(QLatin1String("<refNFe>")), 1) << txt(x);
         EXPECT_EQ(tag(x, QStringLiteral("refCTe")), QStringLiteral("35240111444777000161570010000000991000000991"));
         // Each paper note by the model and series typed (none typed: 01 and 0),
         // where every one went as model 01 of series 1, another note.
         // The month typed as month and year ("01/24") goes as AAMM.
         EXPECT_TRUE(x.contains(QLatin1String("<refNF><cUF>35</cUF><AAMM>2401</AAMM><CNPJ>11444777000161</CNPJ><mod>02</mod>"
                                              "<serie>2</serie><nNF>1234</nNF></refNF>")))
             << txt(x);
         EXPECT_TRUE(x.contains(QLatin1String("<refNF><cUF>35</cUF><AAMM>2401</AAMM><CNPJ>11444777000161</CNPJ><mod>01</mod>"
                                              "<serie>0</serie><nNF>1235</nNF></refNF>")))
             << txt(x);
         EXPECT_TRUE(x.contains(QLatin1String("<refNFP>")));
         EXPECT_TRUE(x.contains(QLatin1String("<refECF><mod>2D</mod><nECF>001</nECF><nCOO>000123</nCOO></refECF>")));
         // A return is not paid for, so it states 90, no payment; as goods leave the shop it is an
         // exit, type 1.
         EXPECT_EQ(tag(x, QStringLiteral("tPag")), QStringLiteral("90"));
         EXPECT_EQ(tag(x, QStringLiteral("tpNF")), QStringLiteral("1"));
       }},
      {"nota complementar",
       [](MontagemNFe& t) {
         // A complementary note completes an earlier one, whose key is stored as the reference
         // before the movement is opened.
         t.p.executa("insert into nfeconhecimento (numero,empresa,chvacesso,tipo) values ('VN-00004004','LOJA',"
                     "'35240111222333000181550010000012341000012345','')");
         t.movimento(QStringLiteral("VN-00004004"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")});
         return QStringLiteral("VN-00004004|ANA");
       },
       [](FluxoNFe& f) {
         f.Doc.Finalidade = FinalidadeNFe::Complementar;
         f.Doc.edtBaseCalcIcms = QStringLiteral("10,00");
         f.Doc.edtValoricms = QStringLiteral("1,80");
         f.Doc.EdtTotalNota = QStringLiteral("10,00");
       },
       [](const QString& x) { EXPECT_EQ(tag(x, QStringLiteral("finNFe")), QStringLiteral("2")); }},
      {"nota complementar com frete",
       [](MontagemNFe& t) {
         t.p.executa("insert into nfeconhecimento (numero,empresa,chvacesso,tipo) values ('VN-00004014','LOJA',"
                     "'35240111222333000181550010000012341000012345','')");
         t.movimento(QStringLiteral("VN-00004014"), QStringLiteral("ANA"),
                     {item("0001", 1, 10, "000"), item("0002", 1, 30, "000")});
         // The goods were billed by the first note, so the movement itself is worth nothing here;
         // the 40,00 typed later is what counts.
         t.p.executa("update venda set total=0 where numero='VN-00004014'");
         return QStringLiteral("VN-00004014|ANA");
       },
       [](FluxoNFe& f) {
         // Order matters: the freight is typed first and the purpose changed after it, because the
         // change is what takes over the freight on the screen. The note is then 40.00 + 7.50.
         f.Doc.EdtFreteValor = QStringLiteral("7,50");
         f.MudaFinalidade(FinalidadeNFe::Complementar);  // the freight taken as the note's own
         f.Doc.EdtTotalNota = QStringLiteral("40,00");
       },
       [](const QString& x) {
         EXPECT_EQ(tag(x, QStringLiteral("finNFe")), QStringLiteral("2"));
         EXPECT_EQ(tag(x, QStringLiteral("vFrete"), 2), QStringLiteral("7.50"));  // the total's, after both items
         EXPECT_EQ(tag(x, QStringLiteral("vNF")), QStringLiteral("47.50"));
       }},
      {"venda a consumidor final de outro estado",
       [](MontagemNFe& t) {
         // The rate of the destination is 20 and the interstate one 12, so its share is 8 % of
         // 100.00, plus 2 % for the poverty fund. The header needs both sums, but extraCab takes
         // one column; the other is set by the update.
         t.movimento(QStringLiteral("VN-00004005"), QStringLiteral("PAO & CIA & FILHOS"),
                     {item("0001", 1, 100, "000",
                           C{{"icms", "12"}, {"vbcufdest", "100"}, {"pfcpufdest", "2"}, {"picmsufdest", "20"},
                             {"picmsinter", "12"}, {"picmsinterpart", "100"}, {"vfcpufdest", "2"},
                             {"vicmsufdest", "8"}})},
                     QStringLiteral("6108"), 0, 0, QStringLiteral("vfcpufdest=2"));
         t.p.executa("update venda set vicmsufdest=8 where numero='VN-00004005'");
         return QStringLiteral("VN-00004005|PAO & CIA & FILHOS");
       },
       [](FluxoNFe& f) { f.Doc.CkConsumidorFinal = true; },
       [](const QString& x) {
         EXPECT_TRUE(x.contains(QLatin1String("<ICMSUFDest><vBCUFDest>100.00</vBCUFDest>"))) << txt(x);
         // Occurrence 1 is the total's, after the single item's. It must state the same 8.00.
         EXPECT_EQ(tag(x, QStringLiteral("vICMSUFDest"), 1), QStringLiteral("8.00"));
         EXPECT_EQ(tag(x, QStringLiteral("idDest")), QStringLiteral("2"));
         EXPECT_EQ(tag(x, QStringLiteral("indIEDest")), QStringLiteral("9"));
       }},
      // A destination state without a poverty fund: the note's totals still
      // state the share its item carries, where they stated none (refused by
      // the authority for a total that differs from its items).
      {"venda a consumidor final de outro estado sem fundo de pobreza",
       [](MontagemNFe& t) {
         // No fund here, and the destination's share is 18 - 12 = 6 % of 100.00. The header gets
         // it through extraCab, with no fund amount beside it.
         t.movimento(QStringLiteral("VN-00004015"), QStringLiteral("PAO & CIA & FILHOS"),
                     {item("0001", 1, 100, "000",
                           C{{"icms", "12"}, {"vbcufdest", "100"}, {"pfcpufdest", "0"}, {"picmsufdest", "18"},
                             {"picmsinter", "12"}, {"picmsinterpart", "100"}, {"vfcpufdest", "0"},
                             {"vicmsufdest", "6"}})},
                     QStringLiteral("6108"), 0, 0, QStringLiteral("vicmsufdest=6"));
         return QStringLiteral("VN-00004015|PAO & CIA & FILHOS");
       },
       [](FluxoNFe& f) { f.Doc.CkConsumidorFinal = true; },
       [](const QString& x) {
         EXPECT_EQ(tag(x, QStringLiteral("vICMSUFDest")), QStringLiteral("6.00")) << txt(x);
         EXPECT_EQ(tag(x, QStringLiteral("vICMSUFDest"), 1), QStringLiteral("6.00"));
       }},
      {"exportação",
       [](MontagemNFe& t) {
         // A sale abroad outside the ICMS, with code 41 and CFOP 7102; the place of departure is
         // typed on the screen below.
         t.movimento(QStringLiteral("VN-00004006"), QStringLiteral("LISBOA"),
                     {item("0001", 1, 100, "041", C{{"icms", "0"}})}, QStringLiteral("7102"));
         return QStringLiteral("VN-00004006|LISBOA");
       },
       [](FluxoNFe& f) {
         f.Doc.ExportarEdtUFSaida = QStringLiteral("SP");
         f.Doc.ExportarEdtLocalSaida = QStringLiteral("Porto de Santos");
       },
       [](const QString& x) {
         EXPECT_TRUE(x.contains(QLatin1String("<exporta><UFSaidaPais>SP</UFSaidaPais><xLocExporta>Porto de Santos"
                                              "</xLocExporta></exporta>")))
             << txt(x);
         // 3 is an operation with a foreign country. The buyer has no CNPJ or CPF and is
         // identified by the foreign number stored for it.
         EXPECT_EQ(tag(x, QStringLiteral("idDest")), QStringLiteral("3"));
         EXPECT_EQ(tag(x, QStringLiteral("idEstrangeiro")), QStringLiteral("PT500100200"));
       }},
  });
}


TEST_F(MontagemNFe, FreteAcrescimoDescontosTextosEGtin) {
  roda({
      {"frete digitado de 100 sobre três itens",
       [](MontagemNFe& t) {
         // Three equal lines make 30.00 and no freight is stored. The 100,00 typed later is shared
         // by the build and added to the note, which becomes 130.00.
         t.movimento(QStringLiteral("VN-00005001"), QStringLiteral("ANA"),
                     {item("0001", 1, 10, "000"), item("0002", 1, 10, "000"), item("0003", 1, 10, "000")});
         return QStringLiteral("VN-00005001|ANA");
       },
       [](FluxoNFe& f) { f.Doc.EdtFreteValor = QStringLiteral("100,00"); },
       [](const QString& x) {
         EXPECT_EQ(tag(x, QStringLiteral("vFrete"), 0), QStringLiteral("33.33"));
         EXPECT_EQ(tag(x, QStringLiteral("vFrete"), 1), QStringLiteral("33.33"));
         // 100 / 3 is cut to 33.33, and the last item takes the cent left over, so that the items
         // add up to the 100.00 of the totals.
         EXPECT_EQ(tag(x, QStringLiteral("vFrete"), 2), QStringLiteral("33.34"));
         EXPECT_EQ(tag(x, QStringLiteral("vFrete"), 3), QStringLiteral("100.00"));
         EXPECT_EQ(tag(x, QStringLiteral("vNF")), QStringLiteral("130.00"));
       }},
      {"acréscimo e importação do cabeçalho espalhados pelos itens",
       [](MontagemNFe& t) {
         // The header's surcharge of 10 and import amount of 5 both travel as other expenses,
         // 15.00 in all. The 5 is passed as an addition because movimento() does not know that
         // column, which the update fills.
         t.movimento(QStringLiteral("VN-00005002"), QStringLiteral("ANA"),
                     {item("0001", 1, 30, "000"), item("0002", 1, 10, "000")}, QStringLiteral("5102"), 10, 5);
         t.p.executa("update venda set importacao=5 where numero='VN-00005002'");
         return QStringLiteral("VN-00005002|ANA");
       },
       nullptr,
       [](const QString& x) {
         // 15 over 30 and 10: 11.25 and the rest 3.75.
         EXPECT_EQ(tag(x, QStringLiteral("vOutro"), 0), QStringLiteral("11.25"));
         EXPECT_EQ(tag(x, QStringLiteral("vOutro"), 1), QStringLiteral("3.75"));
         EXPECT_EQ(tag(x, QStringLiteral("vOutro"), 2), QStringLiteral("15.00"));
         EXPECT_EQ(tag(x, QStringLiteral("vNF")), QStringLiteral("55.00"));
       }},
      {"desconto no item arredondado",
       [](MontagemNFe& t) {
         // 2.346 is sent as 2.35, and 10.00 less 2.35 agrees with the header of 7.65 only thanks
         // to the -0.004.
         t.movimento(QStringLiteral("VN-00005003"), QStringLiteral("ANA"),
                     {item("0001", 1, 10, "000", C{{"vldesconto", "2.346"}})}, QStringLiteral("5102"), 0, -0.004);
         return QStringLiteral("VN-00005003|ANA");
       },
       nullptr,
       [](const QString& x) {
         EXPECT_EQ(tag(x, QStringLiteral("vDesc"), 0), QStringLiteral("2.35"));
         EXPECT_EQ(tag(x, QStringLiteral("vNF")), QStringLiteral("7.65"));
       }},
      // A surcharge or freight stored on the items with fractions of a cent goes
      // into each item at the cent and the totals add those cents, where they
      // took 1,00 (0,9999 at the cent) against 0,99 on the items.
      {"acréscimo do item com fração de centavo",
       [](MontagemNFe& t) {
         const C acrescimo{{"vlacrescimo", "0.3333"}};
         // The header is charged 0.99, three times the 0.33 that the items can show, so nothing is
         // left to settle. The freight case after it charges 1 for the same fractions.
         t.movimento(QStringLiteral("VN-00005006"), QStringLiteral("ANA"),
                     {item("0001", 1, 10, "000", acrescimo), item("0002", 1, 10, "000", acrescimo),
                      item("0003", 1, 10, "000", acrescimo)},
                     QStringLiteral("5102"), 0, 0.99);
         return QStringLiteral("VN-00005006|ANA");
       },
       nullptr,
       [](const QString& x) {
         for (int i = 0; i < 3; ++i) EXPECT_EQ(tag(x, QStringLiteral("vOutro"), i), QStringLiteral("0.33")) << i;
         EXPECT_EQ(tag(x, QStringLiteral("vOutro"), 3), QStringLiteral("0.99"));
         EXPECT_EQ(tag(x, QStringLiteral("vNF")), QStringLiteral("30.99"));
       }},
      {"frete do item com fração de centavo",
       [](MontagemNFe& t) {
         const C frete{{"valorfrete", "0.3333"}};
         // Here the movement charges a full 1.00 while 0.33 three times is 0.99, so the last item
         // goes up to 0.34.
         t.movimento(QStringLiteral("VN-00005007"), QStringLiteral("ANA"),
                     {item("0001", 1, 10, "000", frete), item("0002", 1, 10, "000", frete),
                      item("0003", 1, 10, "000", frete)},
                     QStringLiteral("5102"), 0, 1);
         return QStringLiteral("VN-00005007|ANA");
       },
       nullptr,
       [](const QString& x) {
         // The screen's freight, the items' 0,9999 shown as 1,00, is what the
         // movement charges: the items' cents take the cent left over.
         EXPECT_EQ(tag(x, QStringLiteral("vFrete"), 0), QStringLiteral("0.33"));
         EXPECT_EQ(tag(x, QStringLiteral("vFrete"), 1), QStringLiteral("0.33"));
         EXPECT_EQ(tag(x, QStringLiteral("vFrete"), 2), QStringLiteral("0.34"));
         EXPECT_EQ(tag(x, QStringLiteral("vFrete"), 3), QStringLiteral("1.00"));
         EXPECT_EQ(tag(x, QStringLiteral("vNF")), QStringLiteral("31.00"));
       }},
      {"desconto do cabeçalho espalhado pelos itens",
       [](MontagemNFe& t) {
         // 3.00 over 20.00 and 10.00 gives 2.00 and 1.00. The lines hold no discount of their own;
         // having it in both places is refused, as RecusasEPerguntas tests.
         t.movimento(QStringLiteral("VN-00005004"), QStringLiteral("ANA"),
                     {item("0001", 1, 20, "000"), item("0002", 1, 10, "000")}, QStringLiteral("5102"), 0, -3);
         t.p.executa("update venda set descontototal=3 where numero='VN-00005004'");
         return QStringLiteral("VN-00005004|ANA");
       },
       nullptr,
       [](const QString& x) {
         EXPECT_EQ(tag(x, QStringLiteral("vDesc"), 0), QStringLiteral("2.00"));
         EXPECT_EQ(tag(x, QStringLiteral("vDesc"), 1), QStringLiteral("1.00"));
         EXPECT_EQ(tag(x, QStringLiteral("vDesc"), 2), QStringLiteral("3.00"));
       }},
      {"seriais, lote e GTIN",
       [](MontagemNFe& t) {
         // Both are shop-wide options, so they are stored as rows: one prints the serials, the
         // other sends the supplier's code as the GTIN.
         t.opcao("nfeexibirseriaisitens", true);
         t.opcao("nfeenviarcodfornecedor", true);
         // Two serials for the two units of product 0001; they must appear joined by " | " in that
         // item's additional information.
         t.p.executa("insert into serievn (codigo,numero,empresa,codigobarra) values ('0001','VN-00005005','LOJA',"
                     "'SN001'),('0001','VN-00005005','LOJA','SN002')");
         // The item row names only the lot. Its expiry date is found here by lot and product and
         // is printed as day, month and year.
         t.p.executa("insert into validade (lote,codigo,empresa,validade) values ('L42','0002','LOJA','2027-03-31')");
         t.movimento(QStringLiteral("VN-00005005"), QStringLiteral("ANA"),
                     {item("0001", 2, 10, "000", C{{"codigofornecedor", "'7891234567895'"}}),
                      item("0002", 1, 10, "000", C{{"codigofornecedor", "'123456'"}, {"lote", "'L42'"}}),
                      item("0003", 1, 10, "000", C{{"codigofornecedor", "'7891234X'"}})});
         return QStringLiteral("VN-00005005|ANA");
       },
       nullptr,
       [](const QString& x) {
         // Of the three supplier codes only the one with 13 digits is a possible GTIN; six digits,
         // or a letter among them, give "SEM GTIN".
         EXPECT_EQ(tag(x, QStringLiteral("cEAN"), 0), QStringLiteral("7891234567895"));
         EXPECT_EQ(tag(x, QStringLiteral("cEAN"), 1), QStringLiteral("SEM GTIN"));
         EXPECT_EQ(tag(x, QStringLiteral("cEAN"), 2), QStringLiteral("SEM GTIN"));
         EXPECT_TRUE(tag(x, QStringLiteral("infAdProd")).endsWith(QStringLiteral("Seriais: SN001 | SN002")))
             << txt(tag(x, QStringLiteral("infAdProd")));
         EXPECT_TRUE(tag(x, QStringLiteral("xProd"), 1).endsWith(QStringLiteral(";Lote | DtVal; L42 | 31/03/2027")))
             << txt(tag(x, QStringLiteral("xProd"), 1));
       }},
  });
}

TEST_F(MontagemNFe, PagamentosTransportadoraECargaTributaria) {
  roda({
      {"dinheiro, cheque, cartões e vale",
       [](MontagemNFe& t) {
         // 10 x 10.00 is covered by five receivables of 20, each of another kind, and the suffixes
         // fix the order in which the payments are expected.
         t.movimento(QStringLiteral("VN-00006001"), QStringLiteral("ANA"), {item("0001", 10, 10, "000")});
         t.recebivel(QStringLiteral("VN-00006001"), QStringLiteral("ANA"), QStringLiteral("DINHEIRO"), 20, true,
                     QStringLiteral("-F01"));
         t.recebivel(QStringLiteral("VN-00006001"), QStringLiteral("ANA"), QStringLiteral("ELO DÉBITO"), 20, true,
                     QStringLiteral("-F02"));
         t.recebivel(QStringLiteral("VN-00006001"), QStringLiteral("ANA"), QStringLiteral("CHEQUE"), 20, false,
                     QStringLiteral("-F03"));
         // Not yet paid, so this card counts as credit, 03; the ELO one above has a payment date
         // and counts as debit, 04.
         t.recebivel(QStringLiteral("VN-00006001"), QStringLiteral("ANA"), QStringLiteral("CARTÃO VISA CRÉDITO"), 20,
                     false, QStringLiteral("-F04"));
         t.recebivel(QStringLiteral("VN-00006001"), QStringLiteral("ANA"), QStringLiteral("VALE REFEICAO"), 20, false,
                     QStringLiteral("-F05"));
         return QStringLiteral("VN-00006001|ANA");
       },
       nullptr,
       [](const QString& x) {
         const QStringList esperados{"01", "04", "02", "03", "11"};
         for (int i = 0; i < esperados.size(); ++i) EXPECT_EQ(tag(x, QStringLiteral("tPag"), i), esperados[i]) << i;
         // Occurrences count only the payments that have the element: the first brand belongs to
         // the second payment, since cash has none.
         EXPECT_EQ(tag(x, QStringLiteral("tBand"), 0), QStringLiteral("06"));
         EXPECT_EQ(tag(x, QStringLiteral("tBand"), 1), QStringLiteral("01"));
         EXPECT_EQ(tag(x, QStringLiteral("tpIntegra"), 1), QStringLiteral("1"));
         EXPECT_EQ(tag(x, QStringLiteral("cAut"), 0), QStringLiteral("AUT123"));
         EXPECT_EQ(tag(x, QStringLiteral("indPag"), 0), QStringLiteral("1"));
         // None of the five is a trade bill, so the note has no billing group.
         EXPECT_FALSE(x.contains(QLatin1String("<cobr>")));
       }},
      {"duplicatas com fatura e transportadora cadastrada",
       [](MontagemNFe& t) {
         t.movimento(QStringLiteral("VN-00006002"), QStringLiteral("ANA"), {item("0001", 10, 10, "000")});
         t.recebivel(QStringLiteral("VN-00006002"), QStringLiteral("ANA"), QStringLiteral("DUPLICATA"), 50, false,
                     QStringLiteral("-F01"));
         t.recebivel(QStringLiteral("VN-00006002"), QStringLiteral("ANA"), QStringLiteral("DUPLICATA"), 50, false,
                     QStringLiteral("-F02"));
         return QStringLiteral("VN-00006002|ANA");
       },
       [](FluxoNFe& f) {
         // The name alone is typed. GravaTransporte() stores it, and the build then finds the
         // carrier's data, the plate included, in the register.
         f.Trans.TransNome = QStringLiteral("RODO CARGAS");
         f.GravaTransporte();
         // The fourth choice on the screen is sent as code 9, and the carrier still goes out with
         // it.
         f.Doc.rdTipoFrete = 3;
       },
       [](const QString& x) {
         EXPECT_EQ(tag(x, QStringLiteral("nDup"), 1), QStringLiteral("002"));
         EXPECT_EQ(tag(x, QStringLiteral("tPag")), QStringLiteral("14"));
         EXPECT_EQ(tag(x, QStringLiteral("vLiq")), QStringLiteral("100.00"));
         EXPECT_EQ(tag(x, QStringLiteral("modFrete")), QStringLiteral("9"));
         // Names come in document order: issuer, recipient, then carrier, so the carrier is
         // occurrence 2.
         EXPECT_EQ(tag(x, QStringLiteral("xNome"), 2), QStringLiteral("RODO CARGAS"));
         EXPECT_EQ(tag(x, QStringLiteral("placa")), QStringLiteral("ABC1D23"));
       }},
      // The sale's freight payable ("-FR") is owed by the shop to the carrier,
      // here one whose name begins with the customer's: neither a duplicate nor
      // a payment of the note, which bills the customer's two instalments only.
      {"frete a pagar fora das duplicatas e dos pagamentos",
       [](MontagemNFe& t) {
         t.movimento(QStringLiteral("VN-00006009"), QStringLiteral("ANA"), {item("0001", 10, 10, "000")});
         t.recebivel(QStringLiteral("VN-00006009"), QStringLiteral("ANA"), QStringLiteral("DUPLICATA"), 50, false,
                     QStringLiteral("-F01"));
         t.recebivel(QStringLiteral("VN-00006009"), QStringLiteral("ANA"), QStringLiteral("DUPLICATA"), 50, false,
                     QStringLiteral("-F02"));
         // This row has the movement's number and the payment form of the real instalments; only
         // the suffix "-FR" and the other party tell it apart. Counted in, the payments would be
         // 130.00 for a note of 100.00.
         t.recebivel(QStringLiteral("VN-00006009"), QStringLiteral("ANA TRANSPORTES"), QStringLiteral("DUPLICATA"), 30,
                     false, QStringLiteral("-FR"));
         return QStringLiteral("VN-00006009|ANA");
       },
       nullptr,
       [](const QString& x) {
         EXPECT_EQ(tag(x, QStringLiteral("nDup"), 1), QStringLiteral("002"));
         EXPECT_EQ(tag(x, QStringLiteral("nDup"), 2), QStringLiteral("<none>")) << txt(x);
         EXPECT_EQ(tag(x, QStringLiteral("vPag"), 2), QStringLiteral("<none>"));
         EXPECT_EQ(tag(x, QStringLiteral("vLiq")), QStringLiteral("100.00"));
       }},
      // Instalments kept with fractions of a cent: each stated at the cent, the
      // cents their rounding left on the last one, as duplicates and as payments
      // (6,17 three times is 18,51 against a note and an invoice of 18,50).
      {"duplicatas com frações de centavo",
       [](MontagemNFe& t) {
         t.movimento(QStringLiteral("VN-00006008"), QStringLiteral("ANA"), {item("0001", 1, 18.5, "000")});
         // Three times 6.1667 is 18.5001. At the cent each is 6.17, one cent too many together, so
         // the last one goes down to 6.16.
         for (const char* sufixo : {"-F01", "-F02", "-F03"})
           t.recebivel(QStringLiteral("VN-00006008"), QStringLiteral("ANA"), QStringLiteral("DUPLICATA"), 6.1667,
                       false, QString::fromLatin1(sufixo));
         return QStringLiteral("VN-00006008|ANA");
       },
       nullptr,
       [](const QString& x) {
         EXPECT_EQ(tag(x, QStringLiteral("vNF")), QStringLiteral("18.50"));
         EXPECT_EQ(tag(x, QStringLiteral("vLiq")), QStringLiteral("18.50"));
         const QStringList esperados{"6.17", "6.17", "6.16"};
         for (int i = 0; i < esperados.size(); ++i) {
           EXPECT_EQ(tag(x, QStringLiteral("vDup"), i), esperados[i]) << i;
           EXPECT_EQ(tag(x, QStringLiteral("vPag"), i), esperados[i]) << i;
         }
       }},
      // A form of payment is the note's company's (its own row, else the row of no
      // company): another company's row of the same name, entered first, makes
      // neither a bill of duplicates nor a card payment of it.
      {"forma da empresa da nota",
       [](MontagemNFe& t) {
         // Were the first row found by name alone, the note would have a bill and the card
         // network's data. The row with a null company is the one that applies to LOJA, and its
         // type gives code 05.
         t.p.executa("insert into formapag (descricao,empresa,tipopagamento,TefRedeCartao,cgc) values "
                     "('CARNE','FILIAL','DUPLICATA MERCANTIL','REDE','99.999.999/0001-99'),"
                     "('CARNE',null,'CRÉDITO LOJA','','')");
         t.movimento(QStringLiteral("VN-00006006"), QStringLiteral("ANA"), {item("0001", 10, 10, "000")});
         t.recebivel(QStringLiteral("VN-00006006"), QStringLiteral("ANA"), QStringLiteral("CARNE"), 100, false);
         return QStringLiteral("VN-00006006|ANA");
       },
       nullptr,
       [](const QString& x) {
         EXPECT_EQ(tag(x, QStringLiteral("tPag")), QStringLiteral("05"));
         EXPECT_FALSE(x.contains(QLatin1String("<cobr>")));
         EXPECT_FALSE(x.contains(QLatin1String("<tBand>")));
       }},
      // A trade bill whose payment type an earlier version kept as its beginning:
      // the bill and its instalment, as for the type it stands for.
      {"duplicata com o tipo guardado pelo começo",
       [](MontagemNFe& t) {
         // The type is the short "dup". It must be understood both by the payment code, 14, and by
         // the choice to write a bill with its instalment.
         t.p.executa("insert into formapag (descricao,tipopagamento,TefRedeCartao,cgc) values ('DUPLICATA ANTIGA','dup',"
                     "'','')");
         t.movimento(QStringLiteral("VN-00006007"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")});
         t.recebivel(QStringLiteral("VN-00006007"), QStringLiteral("ANA"), QStringLiteral("DUPLICATA ANTIGA"), 10, false,
                     QStringLiteral("-F01"));
         return QStringLiteral("VN-00006007|ANA");
       },
       nullptr,
       [](const QString& x) {
         EXPECT_EQ(tag(x, QStringLiteral("tPag")), QStringLiteral("14"));
         EXPECT_EQ(tag(x, QStringLiteral("nDup")), QStringLiteral("001")) << txt(x);
         EXPECT_EQ(tag(x, QStringLiteral("vLiq")), QStringLiteral("10.00"));
       }},
      // The carrier page's weights as the user types them, thousands marked.
      {"volume com pesos digitados com milhar",
       [](MontagemNFe& t) {
         t.movimento(QStringLiteral("VN-00006005"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")});
         return QStringLiteral("VN-00006005|ANA");
       },
       [](FluxoNFe& f) {
         // The number of volumes is a whole number, while the weights have thousands and decimals
         // and go out with three decimals: "1.234,5" becomes 1234.500. GravaTransporte() has to
         // follow the fields, as it stores what they hold at that moment.
         f.Trans.TransQtde = QStringLiteral("2");
         f.Trans.TransPesoBruto = QStringLiteral("1.234,5");
         f.Trans.TransPesoLiquido = QStringLiteral("1.200,125");
         f.GravaTransporte();
       },
       [](const QString& x) {
         EXPECT_EQ(tag(x, QStringLiteral("qVol")), QStringLiteral("2"));
         EXPECT_EQ(tag(x, QStringLiteral("pesoB")), QStringLiteral("1234.500"));
         EXPECT_EQ(tag(x, QStringLiteral("pesoL")), QStringLiteral("1200.125"));
       }},
      {"transportadora fora do cadastro e sem recebíveis",
       [](MontagemNFe& t) {
         t.movimento(QStringLiteral("VN-00006003"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")});
         return QStringLiteral("VN-00006003|ANA");
       },
       [](FluxoNFe& f) {
         // No such carrier is registered, so there is nothing to fill the carrier's group with,
         // and the group and the vehicle are left out; the note is still issued.
         f.Trans.TransNome = QStringLiteral("NAO CADASTRADA");
         f.GravaTransporte();
       },
       [](const QString& x) {
         EXPECT_FALSE(x.contains(QLatin1String("<transporta>")));
         EXPECT_FALSE(x.contains(QLatin1String("<veicTransp>")));
         // With no receivable the note must still state a payment: code 90 with a value of zero.
         // The two forms accepted differ only in the optional indPag.
         EXPECT_TRUE(x.contains(QLatin1String("<detPag><indPag>2</indPag><tPag>90</tPag><vPag>0.00</vPag></detPag>")) ||
                     x.contains(QLatin1String("<detPag><tPag>90</tPag><vPag>0.00</vPag></detPag>")))
             << txt(x);
       }},
      {"carga tributária de 100 a 18, 13,45 e 15,45",
       [](MontagemNFe& t) {
         QFile a(CaminhoPrograma(QStringLiteral("\\TabelaIBPTaxSP15.1.B.csv")));
         a.open(QIODevice::WriteOnly);
         // The row is found by the NCM of product 0001. The three rates 13.45, 15.45 and 18.00 on
         // 100.00 add up to the 46.90 expected.
         a.write("codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;"
                 "vigenciafim;chave;versao;fonte\n22021000;;0;Refrigerante;13.45;15.45;18.00;0.00;01/01/2026;"
                 "31/12/2027;ABC;26.1.A;IBPT\n");
         // Closed before the movement is built, so the build reads the complete table from the
         // disk.
         a.close();
         t.movimento(QStringLiteral("VN-00006004"), QStringLiteral("ANA"), {item("0001", 1, 100, "000")});
         return QStringLiteral("VN-00006004|ANA");
       },
       nullptr,
       [](const QString& x) {
         EXPECT_EQ(tag(x, QStringLiteral("vTotTrib"), 0), QStringLiteral("46.90"));
         // Compared with what TextoTributosNFe() gives, the text in the XML has lost its accent
         // and its double space, so it must be checked in this form.
         EXPECT_TRUE(tag(x, QStringLiteral("infCpl"))
                         .startsWith(QStringLiteral("Valor Aproximado dos Tributos R$ : 15,45 Federal importacao 13,45 "
                                                    "Federal Nacional 18,00 Estadual Fonte: IBPT")))
             << txt(tag(x, QStringLiteral("infCpl")));
       }},
  });
}


// A build that ends: the case's movement and screen, the answers given, the
// message that ends it and what the screen is sent to.
struct RecusaNFe {
  const char* nome;
  std::function<QString(MontagemNFe&)> prepara;
  // Runs after the opening, when the messages of the opening have been dropped. May be null.
  std::function<void(FluxoNFe&)> tela;
  // Answers queued in the order the messages will come, one for each. The test also compares the
  // counts, so a message too many or too few fails even when the last one is right.
  QStringList respostas;
  // True for the cases in which a question is answered so that the build continues; those leave
  // the message empty.
  bool monta;          // the build goes on to the end
  // Empty means that the text is not compared; the number of messages still is.
  QString mensagem;    // part of the last message shown
  // Compared in every case, so an empty value states that the user must not be sent anywhere.
  QString pagina;      // the page the user is sent to
};

TEST_F(MontagemNFe, RecusasEPerguntas) {
  // Start of the statement for the case with thousands of references, which appends its rows to
  // it.
  const QString ref = QStringLiteral("insert into nfeconhecimento (numero,empresa,chvacesso,tipo) values ");
  const QList<RecusaNFe> casos = {
      {"sem leitor autorizado do XML",
       [](MontagemNFe& t) {
         t.movimento(QStringLiteral("VN-00007001"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")});
         return QStringLiteral("VN-00007001|ANA");
       },
       [](FluxoNFe& f) { f.Doc.LboxCpjCnpjAutXml.clear(); }, {QStringLiteral("OK")}, false,
       QStringLiteral("Deve ser identificado por CNPJ ou CPF"), QStringLiteral("TbCpfCnpjAutXML")},
      {"NCM de 7 dígitos",
       [](MontagemNFe& t) {
         // Product 0005 has the NCM 7318150, one digit short of the eight that goods need.
         t.movimento(QStringLiteral("VN-00007002"), QStringLiteral("ANA"), {item("0005", 1, 10, "000")});
         return QStringLiteral("VN-00007002|ANA");
       },
       nullptr, {QStringLiteral("OK")}, false, QStringLiteral("[0005] ele está com o tamanho do código NCM"), QString()},
      {"serviço com qualquer NCM",
       [](MontagemNFe& t) {
         // The service has an empty NCM, yet no message may appear and the build must reach its
         // end: the length is not asked of services.
         t.movimento(QStringLiteral("VN-00007003"), QStringLiteral("ANA"), {item("0006", 1, 10, "000")});
         return QStringLiteral("VN-00007003|ANA");
       },
       nullptr, {}, true, QString(), QString()},
      {"CSOSN com CRT 3",
       [](MontagemNFe& t) {
         // limpaOpcoes() has set regime code 3, so a four-digit CSOSN contradicts the company's
         // settings. The next case turns the pair round.
         t.movimento(QStringLiteral("VN-00007004"), QStringLiteral("ANA"), {item("0001", 1, 10, "0101")});
         return QStringLiteral("VN-00007004|ANA");
       },
       nullptr, {QStringLiteral("OK")}, false, QStringLiteral("o código CRT deve ser 1"), QString()},
      {"CST com CRT 1",
       [](MontagemNFe& t) {
         t.p.executa("update configfiscal set crt='1'");
         t.movimento(QStringLiteral("VN-00007005"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")});
         return QStringLiteral("VN-00007005|ANA");
       },
       nullptr, {QStringLiteral("OK")}, false, QStringLiteral("o código CRT deve ser 3"), QString()},
      // A paper note referenced in a model that is no paper note's, or in a
      // series that is no number: named, on the references page.
      {"nota em papel referenciada no modelo 55",
       [](MontagemNFe& t) {
         // Model 55 is the electronic note, which is referenced by its key. Typed as a paper note
         // it must be stopped, with the number and the model named.
         t.p.executa("insert into nfeconhecimento (numero,empresa,chvacesso,tipo,uf,mesemis,cnpj,modelo,serie,numeronf) "
                     "values ('VN-00007090','LOJA','','Nota Fiscal','SP','2401','11444777000161','55','001','77')");
         t.movimento(QStringLiteral("VN-00007090"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")});
         return QStringLiteral("VN-00007090|ANA");
       },
       nullptr, {QStringLiteral("OK")}, false,
       QStringLiteral(", o documento referenciado Nota Fiscal de número [77] tem o modelo [55], uma nota fiscal em papel "
                      "é do modelo 01 ou 02: corrija-o nos documentos de referência, a nota não foi gerada!"),
       QStringLiteral("NotaReferenciadas")},
      {"nota em papel referenciada numa série que não é número",
       [](MontagemNFe& t) {
         t.p.executa("insert into nfeconhecimento (numero,empresa,chvacesso,tipo,uf,mesemis,cnpj,modelo,serie,numeronf) "
                     "values ('VN-00007091','LOJA','','Nota Fiscal','SP','2401','11444777000161','01','A1','78')");
         t.movimento(QStringLiteral("VN-00007091"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")});
         return QStringLiteral("VN-00007091|ANA");
       },
       nullptr, {QStringLiteral("OK")}, false,
       QStringLiteral(", o documento referenciado Nota Fiscal de número [78] tem a série [A1], que não é um número de 0 "
                      "a 999: corrija-a nos documentos de referência, a nota não foi gerada!"),
       QStringLiteral("NotaReferenciadas")},
      {"nota em papel referenciada sem número",
       [](MontagemNFe& t) {
         // The series is good and only the number is empty, so the message shows "[]" and the
         // range it must lie in. The next case asks the same of a producer's note.
         t.p.executa("insert into nfeconhecimento (numero,empresa,chvacesso,tipo,uf,mesemis,cnpj,modelo,serie,numeronf) "
                     "values ('VN-00007092','LOJA','','Nota Fiscal','SP','2401','11444777000161','01','001','')");
         t.movimento(QStringLiteral("VN-00007092"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")});
         return QStringLiteral("VN-00007092|ANA");
       },
       nullptr, {QStringLiteral("OK")}, false,
       QStringLiteral(", o documento referenciado Nota Fiscal de número [] tem um número que não vai de 1 a 999999999: "
                      "corrija-o nos documentos de referência, a nota não foi gerada!"),
       QStringLiteral("NotaReferenciadas")},
      {"nota de produtor referenciada sem número",
       [](MontagemNFe& t) {
         t.p.executa("insert into nfeconhecimento (numero,empresa,chvacesso,tipo,uf,mesemis,cnpj,inscestadual,modelo,"
                     "serie,numeronf) values ('VN-00007093','LOJA','','Produtor','SP','2401','52998224725','ISENTO',"
                     "'04','1','')");
         t.movimento(QStringLiteral("VN-00007093"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")});
         return QStringLiteral("VN-00007093|ANA");
       },
       nullptr, {QStringLiteral("OK")}, false,
       QStringLiteral(", o documento referenciado Nota Fiscal de Produtor de número [] tem um número que não vai de 1 a "
                      "999999999: corrija-o nos documentos de referência, a nota não foi gerada!"),
       QStringLiteral("NotaReferenciadas")},
      {"sem código tributário",
       [](MontagemNFe& t) {
         t.movimento(QStringLiteral("VN-00007006"), QStringLiteral("ANA"), {item("0001", 1, 10, "")});
         return QStringLiteral("VN-00007006|ANA");
       },
       nullptr, {QStringLiteral("OK")}, false, QStringLiteral("[0001] ele está sem o código tributário"), QString()},
      {"PIS e COFINS exigidos",
       [](MontagemNFe& t) {
         // Emptied on purpose; with the option that demands PIS and COFINS switched on, the build
         // stops instead of falling back on a default.
         t.movimento(QStringLiteral("VN-00007007"), QStringLiteral("ANA"),
                     {item("0001", 1, 10, "000", C{{"piscst", "''"}})});
         return QStringLiteral("VN-00007007|ANA");
       },
       nullptr, {QStringLiteral("OK")}, false, QStringLiteral("existem lançamentos sem definição de código Pis"),
       QString()},
      {"sem o código padrão de PIS e COFINS",
       [](MontagemNFe& t) {
         // Without the demanding option the default code would be used, but it is emptied here
         // too. Both settings are put back at the end of the loop, since limpaOpcoes() does not
         // handle them.
         t.p.executa("delete from cfblob where nome='nfeexigepiscofins'");
         t.p.executa("update configgeral set cstpis=''");
         t.movimento(QStringLiteral("VN-00007008"), QStringLiteral("ANA"),
                     {item("0001", 1, 10, "000", C{{"piscst", "''"}})});
         return QStringLiteral("VN-00007008|ANA");
       },
       nullptr, {QStringLiteral("OK")}, false, QStringLiteral("defina código CST padrão para PIS e COFINS"), QString()},
      // A tax code outside its table, the item's or the settings' one.
      {"CST do PIS fora da tabela",
       [](MontagemNFe& t) {
         // A character that is no digit: the code is quoted as typed, not turned into 06. The next
         // case does the same with a number that is too long.
         t.movimento(QStringLiteral("VN-00007012"), QStringLiteral("ANA"),
                     {item("0001", 1, 10, "000", C{{"piscst", "'6X'"}})});
         return QStringLiteral("VN-00007012|ANA");
       },
       nullptr, {QStringLiteral("OK")}, false,
       QStringLiteral(", Verifique o item de código interno [0001] ele está com o código CST do PIS [6X] que não existe "
                      "na tabela! Operação abortada!"),
       QString()},
      {"CST do COFINS fora da tabela",
       [](MontagemNFe& t) {
         t.movimento(QStringLiteral("VN-00007013"), QStringLiteral("ANA"),
                     {item("0001", 1, 10, "000", C{{"cofcst", "'100'"}})});
         return QStringLiteral("VN-00007013|ANA");
       },
       nullptr, {QStringLiteral("OK")}, false,
       QStringLiteral("[0001] ele está com o código CST do COFINS [100] que não existe na tabela"), QString()},
      {"CST padrão do PIS fora da tabela",
       [](MontagemNFe& t) {
         t.p.executa("delete from cfblob where nome='nfeexigepiscofins'");
         // The item has no code of its own, so the settings' 48 applies. The message has to blame
         // the settings, because correcting the item alone would not help other movements.
         t.p.executa("update configgeral set cstpis='48'");
         t.movimento(QStringLiteral("VN-00007014"), QStringLiteral("ANA"),
                     {item("0001", 1, 10, "000", C{{"piscst", "''"}})});
         return QStringLiteral("VN-00007014|ANA");
       },
       nullptr, {QStringLiteral("OK")}, false,
       QStringLiteral("[0001] ele está com o código CST padrão do PIS das configurações gerais [48] que não existe na "
                      "tabela"),
       QString()},
      {"CST do IPI fora da tabela",
       [](MontagemNFe& t) {
         t.movimento(QStringLiteral("VN-00007018"), QStringLiteral("ANA"),
                     {item("0001", 1, 10, "000", C{{"ipi", "5"}, {"vlipi", "0.5"}, {"ipicst", "'60'"}})});
         return QStringLiteral("VN-00007018|ANA");
       },
       nullptr, {QStringLiteral("OK")}, false,
       QStringLiteral("[0001] ele está com o código CST do IPI [60] que não existe na tabela"), QString()},
      {"CST do ICMS fora da tabela",
       [](MontagemNFe& t) {
         // The origin 0 is good and the rest, 99, is no CST; the case after it has a good CST
         // behind an origin that is a letter.
         t.movimento(QStringLiteral("VN-00007015"), QStringLiteral("ANA"), {item("0001", 1, 10, "099")});
         return QStringLiteral("VN-00007015|ANA");
       },
       nullptr, {QStringLiteral("OK")}, false,
       QStringLiteral("[0001] ele está com o código tributário (CST/CSOSN) [099] que não existe na tabela"), QString()},
      {"origem do ICMS fora da tabela",
       [](MontagemNFe& t) {
         t.movimento(QStringLiteral("VN-00007016"), QStringLiteral("ANA"), {item("0001", 1, 10, "A00")});
         return QStringLiteral("VN-00007016|ANA");
       },
       nullptr, {QStringLiteral("OK")}, false,
       QStringLiteral("[0001] ele está com o código tributário (CST/CSOSN) [A00] que não existe na tabela"), QString()},
      {"CSOSN fora da tabela",
       [](MontagemNFe& t) {
         // Regime code 1 comes first, or the note would already stop at the mismatch between
         // regime and code and never reach this check.
         t.p.executa("update configfiscal set crt='1'");
         t.movimento(QStringLiteral("VN-00007017"), QStringLiteral("ANA"), {item("0001", 1, 10, "0105")});
         return QStringLiteral("VN-00007017|ANA");
       },
       nullptr, {QStringLiteral("OK")}, false,
       QStringLiteral("[0001] ele está com o código tributário (CST/CSOSN) [0105] que não existe na tabela"), QString()},
      // The ST base's modality the item took from its tax situation, by CST and
      // by CSOSN: a number outside "0" to "6" went out as "0".
      {"modalidade da BC do ICMS ST fora da tabela",
       [](MontagemNFe& t) {
         // The same modality 9 is harmless in RegimeNormalPorCst under code 00, which does not
         // send it. Code 010 does send it, so here the build stops.
         t.movimento(QStringLiteral("VN-00007040"), QStringLiteral("ANA"),
                     {item("0001", 1, 10, "010", C{{"icmssubstituicao", "18"}, {"mva", "0.4"}, {"modbcst", "9"}})});
         return QStringLiteral("VN-00007040|ANA");
       },
       nullptr, {QStringLiteral("OK")}, false,
       QStringLiteral(", Verifique o item de código interno [0001] ele está com a modalidade da BC do ICMS ST [9] que "
                      "não existe na tabela! Operação abortada!"),
       QString()},
      {"modalidade da BC do ICMS ST fora da tabela, por CSOSN",
       [](MontagemNFe& t) {
         t.p.executa("update configfiscal set crt='1'");
         t.movimento(QStringLiteral("VN-00007041"), QStringLiteral("ANA"),
                     {item("0001", 1, 10, "0201", C{{"icmssubstituicao", "18"}, {"mva", "0.4"}, {"modbcst", "7"}})});
         return QStringLiteral("VN-00007041|ANA");
       },
       nullptr, {QStringLiteral("OK")}, false,
       QStringLiteral("[0001] ele está com a modalidade da BC do ICMS ST [7] que não existe na tabela"), QString()},
      {"quantidade do transporte vazia",
       [](MontagemNFe& t) {
         t.movimento(QStringLiteral("VN-00007009"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")});
         return QStringLiteral("VN-00007009|ANA");
       },
       [](FluxoNFe& f) {
         Q_UNUSED(f);
         kvtest::nfe::CenarioNFe::semQuantidade();
       },
       {QStringLiteral("OK")}, false, QStringLiteral("O campo quantidade está vazio"), QStringLiteral("TsTransportadora")},
      {"5001 referências",
       [ref](MontagemNFe& t) {
         // The rows go in as one statement, because thousands of single inserts would slow the
         // test. The counter is padded to ten digits, which makes the keys differ.
         QStringList linhas;
         for (int i = 0; i < 5001; ++i)
           linhas << QStringLiteral("('VN-00007010','LOJA','35240111222333000181550010000%1','')")
                         .arg(i, 10, 10, QChar(u'0'));
         t.p.executa(ref + linhas.join(u','));
         t.movimento(QStringLiteral("VN-00007010"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")});
         return QStringLiteral("VN-00007010|ANA");
       },
       nullptr, {QStringLiteral("OK")}, false, QStringLiteral("Quantidade máxima de ocorrências de NFref atingido."),
       QString()},
      {"desconto no cabeçalho e no item",
       [](MontagemNFe& t) {
         // A discount in one place is fine, as the discount cases show; one on the item and one in
         // the header together are refused.
         t.movimento(QStringLiteral("VN-00007011"), QStringLiteral("ANA"),
                     {item("0001", 1, 10, "000", C{{"vldesconto", "1"}})});
         t.p.executa("update venda set descontototal=1 where numero='VN-00007011'");
         return QStringLiteral("VN-00007011|ANA");
       },
       nullptr, {QStringLiteral("OK")}, false, QStringLiteral("quando houver desconto ele deve ser informado"), QString()},
      // Questions.
      {"CFOP de devolução numa nota normal, seguir",
       [](MontagemNFe& t) {
         // Typed with its dot, the CFOP must still be recognised as a return. The answer "NAO"
         // means not to correct it, so the build goes on.
         t.movimento(QStringLiteral("VN-00007020"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")},
                     QStringLiteral("5.202"));
         return QStringLiteral("VN-00007020|ANA");
       },
       nullptr, {QStringLiteral("NAO")}, true, QString(), QString()},
      {"CFOP de devolução numa nota normal, corrigir",
       [](MontagemNFe& t) {
         // The same question answered "SIM" ends the build and sends the user to the page where
         // the purpose is changed.
         t.movimento(QStringLiteral("VN-00007021"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")},
                     QStringLiteral("5202"));
         return QStringLiteral("VN-00007021|ANA");
       },
       nullptr, {QStringLiteral("SIM")}, false, QStringLiteral("você está utilizando uma natureza(CFOP) de devolução [5202]"),
       QStringLiteral("TsWebService")},
      {"devolução sem referência, informar antes",
       [](MontagemNFe& t) {
         // CFOP and purpose agree this time; what lacks is the reference, so the user is sent to
         // the references page.
         t.movimento(QStringLiteral("VN-00007022"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")},
                     QStringLiteral("5202"));
         return QStringLiteral("VN-00007022|ANA");
       },
       [](FluxoNFe& f) { f.Doc.Finalidade = FinalidadeNFe::Devolucao; }, {QStringLiteral("SIM")}, false,
       QStringLiteral("emitindo uma nota de devolução sem informar a nota(s) de referência"),
       QStringLiteral("NotaReferenciadas")},
      {"tributos à mão em parte dos itens, não seguir",
       [](MontagemNFe& t) {
         // One line with taxes typed by hand and one without. Mixed like this the sums may not be
         // what the user expects, so the build asks, and "NAO" ends it.
         t.movimento(QStringLiteral("VN-00007023"), QStringLiteral("ANA"),
                     {item("0001", 1, 10, "000", C{{"useraltbasereg", "'S'"}}), item("0002", 1, 10, "000")});
         return QStringLiteral("VN-00007023|ANA");
       },
       nullptr, {QStringLiteral("NAO")}, false, QStringLiteral("existem itens que foram preenchidos tributos manualmente"),
       QString()},
      {"itens sem CFOP, uma pergunta só",
       [](MontagemNFe& t) {
         // Two items lack their CFOP but only one answer is queued: a question for each item would
         // break the comparison of the counts.
         t.movimento(QStringLiteral("VN-00007024"), QStringLiteral("ANA"),
                     {item("0001", 1, 10, "000", C{{"natureza", "''"}}), item("0002", 1, 10, "000", C{{"natureza", "''"}})});
         return QStringLiteral("VN-00007024|ANA");
       },
       nullptr, {QStringLiteral("SIM")}, true, QString(), QString()},
      {"contingência não confirmada",
       [](MontagemNFe& t) {
         t.movimento(QStringLiteral("VN-00007025"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")});
         return QStringLiteral("VN-00007025|ANA");
       },
       [](FluxoNFe& f) {
         // The reason and the time are filled in, so the only thing left to stop the build is the
         // confirmation, refused here.
         f.Estado.FormaEmissao = 4;
         f.Doc.EdtMotivoContingencia = QStringLiteral("Sefaz fora do ar ha mais de uma hora");
         f.Doc.EdtDataHoraContingencia = QStringLiteral("16/12/2026 08:00:00");
       },
       {QStringLiteral("NAO")}, false, QStringLiteral("a forma de emissão fiscal está para [contingência]"), QString()},
      {"SCAN com série 899",
       [](MontagemNFe& t) {
         t.movimento(QStringLiteral("VN-00007026"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")});
         // One below the allowed range of 900 to 999; the two cases that follow stand on its ends.
         t.p.executa("update venda set serie='899' where numero='VN-00007026'");
         return QStringLiteral("VN-00007026|ANA");
       },
       [](FluxoNFe& f) { f.Estado.FormaEmissao = 2; }, {QStringLiteral("OK")}, false,
       QStringLiteral("A serie da Nfe para modo Scan deve ser preenchida com valor entre 900 e 999!"), QString()},
      // Series 900 and 999 pass the SCAN check: the build reaches the contingency's confirmation.
      {"SCAN com série 900",
       [](MontagemNFe& t) {
         t.movimento(QStringLiteral("VN-00007027"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")});
         t.p.executa("update venda set serie='900' where numero='VN-00007027'");
         return QStringLiteral("VN-00007027|ANA");
       },
       [](FluxoNFe& f) { f.Estado.FormaEmissao = 2; }, {QStringLiteral("NAO")}, false,
       QStringLiteral("a forma de emissão fiscal está para [contingência]"), QString()},
      {"SCAN com série 999",
       [](MontagemNFe& t) {
         t.movimento(QStringLiteral("VN-00007028"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")});
         t.p.executa("update venda set serie='999' where numero='VN-00007028'");
         return QStringLiteral("VN-00007028|ANA");
       },
       [](FluxoNFe& f) { f.Estado.FormaEmissao = 2; }, {QStringLiteral("NAO")}, false,
       QStringLiteral("a forma de emissão fiscal está para [contingência]"), QString()},
      // A volume typed that is no number (or no whole number of volumes) stops the
      // build on its field, never goes out as 0.
      {"peso bruto que não é número",
       [](MontagemNFe& t) {
         t.movimento(QStringLiteral("VN-00007029"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")});
         return QStringLiteral("VN-00007029|ANA");
       },
       [](FluxoNFe& f) {
         // The unit typed after the figure makes it no number. GravaTransporte() keeps the text as
         // it is, and the build is the one that objects.
         f.Trans.TransPesoBruto = QStringLiteral("12kg");
         f.GravaTransporte();
       },
       {QStringLiteral("OK")}, false,
       QStringLiteral(", o campo [Peso bruto] não é um número válido !!!"), QStringLiteral("TsTransportadora")},
      // An amount typed on the screen that is no amount stops the build on its
      // field, never goes into the note as 0.
      {"acréscimo digitado que não é número",
       [](MontagemNFe& t) {
         t.movimento(QStringLiteral("VN-00007031"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")});
         return QStringLiteral("VN-00007031|ANA");
       },
       [](FluxoNFe& f) { f.Doc.EdtAcrescimoTotal = QStringLiteral("2,5O"); }, {QStringLiteral("OK")}, false,
       QStringLiteral(", o campo [Acréscimo] não é um número válido !!!"), QString()},
      // Typed ICMS values no item's tax code can carry: the note stops, instead
      // of sending totals its items do not add up to.
      {"nota complementar sem item que leve o ICMS",
       [](MontagemNFe& t) {
         t.p.executa("insert into nfeconhecimento (numero,empresa,chvacesso,tipo) values ('VN-00007033','LOJA',"
                     "'35240111222333000181550010000012341000012345','')");
         // Codes 40 and 41 hold no base, so the typed 10,00 has no item to go to. Compare the
         // complement with one exempt item, where the second item takes it.
         t.movimento(QStringLiteral("VN-00007033"), QStringLiteral("ANA"),
                     {item("0001", 1, 10, "040", C{{"icms", "0"}}), item("0002", 1, 10, "041", C{{"icms", "0"}})});
         return QStringLiteral("VN-00007033|ANA");
       },
       [](FluxoNFe& f) {
         f.Doc.Finalidade = FinalidadeNFe::Complementar;
         f.Doc.edtBaseCalcIcms = QStringLiteral("10,00");
         f.Doc.EdtTotalNota = QStringLiteral("20,00");
       },
       {QStringLiteral("OK")}, false,
       QStringLiteral(", o valor \"Base cálculo ICMS\" de 10,00 digitado para a nota complementar não cabe em nenhum "
                      "item da nota: nenhum item tem código tributário (CST/CSOSN) que leve esse valor. Operação "
                      "abortada!"),
       QString()},
      {"ICMS-ST digitado à mão sem item com substituição",
       [](MontagemNFe& t) {
         t.movimento(QStringLiteral("VN-00007034"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")});
         // Marked as typed by hand, 3.50 of substitution tax on a movement whose only line is
         // taxed by code 000, which has no field for it.
         t.p.executa("update venda set useraltbasereg='S',valoricmsst=3.5 where numero='VN-00007034'");
         return QStringLiteral("VN-00007034|ANA");
       },
       nullptr, {QStringLiteral("OK")}, false,
       QStringLiteral(", o valor \"Valor do ICMS ST\" de 3,50 digitado à mão no movimento não cabe em nenhum item"),
       QString()},
      {"volumes com casas decimais",
       [](MontagemNFe& t) {
         t.movimento(QStringLiteral("VN-00007030"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")});
         return QStringLiteral("VN-00007030|ANA");
       },
       [](FluxoNFe& f) {
         // Weights take decimals, the number of volumes does not.
         f.Trans.TransQtde = QStringLiteral("2,5");
         f.GravaTransporte();
       },
       {QStringLiteral("OK")}, false,
       QStringLiteral(", o campo [Quantidade] não aceita casas decimais !!!"), QStringLiteral("TsTransportadora")},
      {"ID Dest digitado com zero à esquerda",
       [](MontagemNFe& t) {
         t.movimento(QStringLiteral("VN-00007031"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")});
         return QStringLiteral("VN-00007031|ANA");
       },
       [](FluxoNFe& f) { f.Doc.EdtDestIdDest = QStringLiteral("02"); }, {QStringLiteral("OK")}, false,
       QStringLiteral(", o ID Dest [02] deve ser 1 (operação interna), 2 (operação interestadual) ou 3"), QString()},
      {"ID Dest digitado que não é código",
       [](MontagemNFe& t) {
         t.movimento(QStringLiteral("VN-00007032"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")});
         return QStringLiteral("VN-00007032|ANA");
       },
       [](FluxoNFe& f) { f.Doc.EdtDestIdDest = QStringLiteral("X"); }, {QStringLiteral("OK")}, false,
       QStringLiteral(", o ID Dest [X] deve ser 1"), QString()},
  };
  for (const RecusaNFe& c : casos) {
    SCOPED_TRACE(c.nome);
    limpaOpcoes();
    p.roteiro.limpa();
    const QString chave = c.prepara(*this);
    auto f = abre(chave.section(u'|', 0, 0), chave.section(u'|', 1));
    // The second clearing drops what the opening itself may have shown, so the count below covers
    // the build alone.
    p.roteiro.limpa();
    if (c.tela) c.tela(*f);
    // Queued before the build starts, because the messages are answered while MontarNFe() runs.
    for (const QString& r : c.respostas) p.roteiro.responde(r);
    const bool montou = f->MontarNFe(RemetenteNFe::CriarEnviar);
    EXPECT_EQ(montou, c.monta);
    QStringList msgs;
    for (const auto& m : p.roteiro.mensagens()) msgs << m.texto;
    // Only the last message ends a build; a question before it may have been answered and passed.
    if (!c.mensagem.isEmpty())
      EXPECT_TRUE(!msgs.isEmpty() && msgs.last().contains(c.mensagem)) << txt(msgs.join(u'\n'));
    EXPECT_EQ(f->PaginaPedida, c.pagina);
    // Each message takes exactly one answer, so equal counts prove that nothing was asked beyond
    // what the case expects.
    EXPECT_EQ(msgs.size(), c.respostas.size()) << txt(msgs.join(u'\n'));
    // Puts back the two settings that some cases change. The insert runs only when the row is
    // gone, so no second row appears after the cases that left it alone.
    p.executa("insert into cfblob (nome,status) select 'nfeexigepiscofins','T' from dual where not exists (select 1 "
              "from cfblob where nome='nfeexigepiscofins')");
    p.executa("update configgeral set cstpis='49'");
  }
}

// The item's products value as the method gives it, and the cents the movement
// stored when it wrote the line otherwise: the note is issued with its items and
// its total (the stored one) in agreement.
TEST_F(MontagemNFe, ValorDoProdutoPeloMetodoDeAproximacao) {
  // 3 x 3.339 is 10.017, cut to 10.01 and rounded to 10.02. 3 x 12.345 is 37.035: under "T" the
  // method gives 37.03, but the movement stored 37.04, and the stored cents win.
  struct Caso {
    const char* metodo;
    double qtde, preco, gravado;
    const char* vProd;
  } casos[] = {{"T", 3, 3.339, 10.01, "10.01"},
               {"A", 3, 3.339, 10.02, "10.02"},
               {"T", 3, 12.345, 37.04, "37.04"},
               {"A", 3, 12.345, 37.04, "37.04"}};
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.metodo << ' ' << c.preco);
    limpaOpcoes();
    // After limpaOpcoes() and before the movement is opened, since the method is part of the
    // settings that opening and building use.
    p.executa(QStringLiteral("update configgeral set metodoaproximacao='%1'").arg(QLatin1String(c.metodo)));
    // The counter is the last digit of the number, so this form has room for nine cases.
    const QString numero = QStringLiteral("VN-0000710%1").arg(++n);
    movimento(numero, QStringLiteral("ANA"), {item("0001", c.qtde, c.preco, "000")});
    // movimento() rounds on its own, so its totals are replaced by the stored value of the case,
    // in the line with the PIS and COFINS bases and, next, in the header. All have to agree or the
    // note would not add up.
    p.executa(QStringLiteral("update vendadet set total=%1,pisvbc=%1,cofvbc=%1 where numero='%2'")
                  .arg(NumeroSql(c.gravado), numero));
    p.executa(QStringLiteral("update venda set total=%1 where numero='%2'").arg(NumeroSql(c.gravado), numero));
    recebivel(numero, QStringLiteral("ANA"), QStringLiteral("DINHEIRO"), c.gravado, true);
    auto f = abre(numero, QStringLiteral("ANA"));
    const QString r = emite(*f);
    EXPECT_TRUE(r.isEmpty()) << txt(r) << txt(p.roteiro.textos().join(u'\n'));
    const QString x = xml(*f);
    EXPECT_EQ(tag(x, QStringLiteral("vProd")), QString::fromLatin1(c.vProd));
    EXPECT_EQ(tag(x, QStringLiteral("vNF")), QString::fromLatin1(c.vProd));
    p.roteiro.limpa();
  }
}

// The items' ICMS at the cent by the shop's approximation method, as the
// movement's routine stores it and the note's total takes it: 18 % of 2,75 is
// 0,49 cut, 0,50 rounded, the item and the total alike.
TEST_F(MontagemNFe, IcmsDoItemPeloMetodoDeAproximacao) {
  // 18 % of 2.75 is exactly 0.495, the half cent on which the two methods part.
  struct Caso {
    const char *metodo, *vICMS;
  } casos[] = {{"T", "0.49"}, {"A", "0.50"}};
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.metodo);
    limpaOpcoes();
    p.executa(QStringLiteral("update configgeral set metodoaproximacao='%1'").arg(QLatin1String(c.metodo)));
    const QString numero = QStringLiteral("VN-0000720%1").arg(++n);
    movimento(numero, QStringLiteral("ANA"), {item("0001", 1, 2.75, "000", C{{"icms", "18"}})});
    recebivel(numero, QStringLiteral("ANA"), QStringLiteral("DINHEIRO"), 2.75, true);
    auto f = abre(numero, QStringLiteral("ANA"));
    const QString r = emite(*f);
    EXPECT_TRUE(r.isEmpty()) << txt(r) << txt(p.roteiro.textos().join(u'\n'));
    const QString x = xml(*f);
    // Item and total are read separately: a total rounded in another way than its item would be
    // refused by the authority.
    EXPECT_EQ(tag(x.section(QStringLiteral("<det "), 1), QStringLiteral("vICMS")), QString::fromLatin1(c.vICMS));
    EXPECT_EQ(tag(x.section(QStringLiteral("<ICMSTot>"), 1), QStringLiteral("vICMS")), QString::fromLatin1(c.vICMS));
    // Cut, the line the movement stored says the same.
    if (QLatin1String(c.metodo) == u"T")
      EXPECT_EQ(p.valor("select cast(valoricms as decimal(10,2)) from vendadet where numero='" + numero + "'"),
                QString::fromLatin1(c.vICMS));
    p.roteiro.limpa();
  }
}

// Lines stored with fractions of a cent: the note states the movement's total
// and its items, at the cent, add up to it (the cent beyond it in the last
// item's discount, or its surcharge), as the authority checks (610).
TEST_F(MontagemNFe, ItensComFracaoDeCentavoSomamOValorDaNota) {
  // gravado is the line's total as stored, with four decimals, and the last columns are what the
  // third item must show to close the gap between the items and vNF.
  struct Caso {
    const char *nome, *numero;
    double qtde, preco, gravado, desconto;
    const char *vNF, *vDescUltimo, *vOutroUltimo;
  };
  // Three lines each: 3 x 3,9977 is 11,9931 to pay against items of 4,00; 3 x
  // 3,3333 is 9,9999 (10,00) against items of 3,33; 3 x 2,374 (2,50 less 0,126)
  // is 7,122 (7,12) against items of 2,50 less 0,13.
  const Caso casos[] = {
      {"itens acima do total", "VN-00009301", 1.333, 2.999, 3.9977, 0, "11.99", "0.01", "<none>"},
      {"itens abaixo do total sem desconto", "VN-00009302", 1, 3.3333, 3.3333, 0, "10.00", "<none>", "0.01"},
      {"itens abaixo do total com desconto", "VN-00009303", 1, 2.5, 2.374, 0.126, "7.12", "0.12", "<none>"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    limpaOpcoes();
    p.roteiro.limpa();
    const QString numero = QString::fromLatin1(c.numero);
    // The column is written only when there is a discount, so the second case has no discount at
    // all and the missing cent must become a surcharge. In the third there is one, and it shrinks
    // from 0.13 to 0.12 instead.
    const C extra = c.desconto > 0 ? C{{QStringLiteral("vldesconto"), NumeroSql(c.desconto)}} : C{};
    movimento(numero, QStringLiteral("ANA"),
              {item("0001", c.qtde, c.preco, "000", extra), item("0002", c.qtde, c.preco, "000", extra),
               item("0003", c.qtde, c.preco, "000", extra)});
    p.executa(QStringLiteral("update vendadet set total=%1,pisvbc=%1,cofvbc=%1 where numero='%2'")
                  .arg(NumeroSql(c.gravado), numero));
    // The header is three times the unrounded line, for example 11.9931, and is rounded once:
    // 11.99. The items were rounded one by one to 4.00, which makes 12.00.
    p.executa(QStringLiteral("update venda set total=%1 where numero='%2'").arg(NumeroSql(3 * c.gravado), numero));
    auto f = abre(numero, QStringLiteral("ANA"));
    const QString r = emite(*f);
    // Fatal, because a note that was not issued has no XML to compare.
    ASSERT_TRUE(r.isEmpty()) << txt(r) << txt(p.roteiro.textos().join(u'\n'));
    const QString x = xml(*f);
    EXPECT_EQ(tag(x, QStringLiteral("vNF")), QString::fromLatin1(c.vNF));
    // The last item's own discount or surcharge.
    const QString ultimo =
        x.section(QStringLiteral("<det nItem=\"3\">"), 1).section(QStringLiteral("</prod>"), 0, 0);
    EXPECT_EQ(tag(ultimo, QStringLiteral("vDesc")), QString::fromLatin1(c.vDescUltimo));
    EXPECT_EQ(tag(ultimo, QStringLiteral("vOutro")), QString::fromLatin1(c.vOutroUltimo));
    f->KvNFe1().NotasFiscais().Clear();
  }
  // The script adds the items up again, which is the point of the cent moved to the last one.
  confereFora();
}

// A consigned sale's line holds its discount for each unit: the note states
// the line's, so its items add up to the sale. 5 at 20,00 with 2,00 off each
// (90,00) are 100,00 less 10,00, where 2,00 off gave an item of 98,00. A sale's
// line holds the whole line's.
TEST_F(MontagemNFe, DescontoDaLinhaConsignadaNaNota) {
  // The two rows reach the same note from different stored discounts: 2 for each of 5 units on
  // kind "A", and 10 for the whole line on kind "1".
  const struct {
    const char *numero, *tipo;
    double vldesconto;
    const char *vDesc, *vNF;
  } casos[] = {{"VC-00009401", "A", 2, "10.00", "90.00"}, {"VN-00009402", "1", 10, "10.00", "90.00"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    limpaOpcoes();
    p.roteiro.limpa();
    const QString numero = QString::fromLatin1(c.numero);
    movimento(numero, QStringLiteral("ANA"),
              {item("0001", 5, 20, "000",
                    C{{QStringLiteral("vldesconto"), NumeroSql(c.vldesconto)},
                      {QStringLiteral("tipo"), sqltexto::q(QString::fromLatin1(c.tipo))}})});
    // movimento() takes the discount off once, which leaves 98.00 for the consigned line; the row
    // and the header are set to the 90.00 really owed.
    p.executa(QStringLiteral("update vendadet set total=90,pisvbc=90,cofvbc=90 where numero='%1'").arg(numero));
    p.executa(QStringLiteral("update venda set total=90,tipo='%2' where numero='%1'").arg(numero, QString::fromLatin1(c.tipo)));
    recebivel(numero, QStringLiteral("ANA"), QStringLiteral("DINHEIRO"), 90, true);
    auto f = abre(numero, QStringLiteral("ANA"));
    const QString r = emite(*f);
    ASSERT_TRUE(r.isEmpty()) << txt(r) << txt(p.roteiro.textos().join(u'\n'));
    const QString x = xml(*f);
    const QString prod = x.section(QStringLiteral("<det nItem=\"1\">"), 1).section(QStringLiteral("</prod>"), 0, 0);
    EXPECT_EQ(tag(prod, QStringLiteral("vProd")), QStringLiteral("100.00"));
    // 10.00 in both cases. The multiplication by the quantity must not reach the ordinary sale,
    // which would show 50.00.
    EXPECT_EQ(tag(prod, QStringLiteral("vDesc")), QString::fromLatin1(c.vDesc));
    EXPECT_EQ(tag(x, QStringLiteral("vNF")), QString::fromLatin1(c.vNF));
    f->KvNFe1().NotasFiscais().Clear();
  }
  confereFora();
}

// A random code kept on the movement that the authority refuses for the note
// (one of the forbidden codes) is drawn anew: kept, every sending of the note
// was refused for its code.
TEST_F(MontagemNFe, CodigoNumericoGuardadoRecusadoESorteadoDeNovo) {
  // Raised before each use, so the numbers start at 9401, padded to eight digits.
  int n = 9400;
  for (const char* guardado : {"11111111", "12345678", "90123456"}) {
    SCOPED_TRACE(guardado);
    p.roteiro.limpa();
    const QString numero = QStringLiteral("VN-%1").arg(++n, 8, 10, QChar(u'0'));
    movimento(numero, QStringLiteral("ANA"), {item("0001", 1, 10, "000")});
    // Stored before the movement is opened, so the screen loads the refused code as if an earlier
    // build had left it there.
    p.executa(QStringLiteral("update venda set cnf=%1 where numero=%2")
                  .arg(sqltexto::q(QString::fromLatin1(guardado)), sqltexto::q(numero)));
    auto f = abre(numero, QStringLiteral("ANA"));
    const QString r = emite(*f);
    ASSERT_TRUE(r.isEmpty()) << txt(r) << txt(p.roteiro.textos().join(u'\n'));
    const QString cnf = tag(xml(*f), QStringLiteral("cNF"));
    EXPECT_NE(cnf, QString::fromLatin1(guardado));
    // The new code is kept on the movement too. It is part of the access key, so a code that lived
    // only in the XML would give another key at the next build.
    EXPECT_EQ(p.valor(QStringLiteral("select lpad(cnf,8,'0') from venda where numero=%1").arg(sqltexto::q(numero))),
              cnf);
    f->KvNFe1().NotasFiscais().Clear();
  }
  confereFora();
}

// The technical responsible goes in from the start of its code on, by the
// server's day (the workstation's calendar may be another).
TEST_F(MontagemNFe, ResponsavelTecnicoPeloDiaDoServidor) {
  FluxoNFe::ResponsavelTecnico& rt = FluxoNFe::RespTec();
  // RespTec() returns a reference to data shared by all flows, so the earlier content is copied
  // here and written back at the end.
  const FluxoNFe::ResponsavelTecnico antes = rt;
  rt = {QStringLiteral("11222333000181"), QStringLiteral("Suporte"), QStringLiteral("suporte@kelvor.com.br"),
        QStringLiteral("11999990000")};
  movimento(QStringLiteral("VN-00007201"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")});
  const struct {
    const char* servidor;
    bool leva;
  } casos[] = {{"10/01/2026 10:00:00", false}, {"15/01/2026 00:00:01", true}, {"20/06/2027 09:00:00", true}};
  // The day before, the first second of the starting day and a much later date: the start itself
  // already counts.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.servidor);
    // Sets the clock before the flow is opened, so the date the build asks for is the one of this
    // case.
    kvtest::FixaRelogio(QString::fromLatin1(c.servidor));
    auto f = abre(QStringLiteral("VN-00007201"), QStringLiteral("ANA"));
    f->Estado.InicioCsrt = QStringLiteral("15/01/2026");
    // A preview fills the note's structure without drawing a number, so one movement serves the
    // three dates.
    ASSERT_TRUE(f->MontarNFe(RemetenteNFe::Visualizar)) << txt(p.roteiro.textos().join(u'\n'));
    EXPECT_EQ(f->KvNFe1().NotasFiscais().Items(0)->NFe.infRespTec.CNPJ,
              c.leva ? QStringLiteral("11222333000181") : QString());
    p.roteiro.limpa();
  }
  // Gives the connection back its running clock; left fixed, later queries on it would still see
  // the date of the last case.
  ExecutaSql(QStringLiteral("set timestamp=default"));
  rt = antes;
}

TEST_F(MontagemNFe, NumeracaoPreviaInterrompidaEEstacoesSimultaneas) {
  // A preview writes only the access key's code.
  movimento(QStringLiteral("VN-00008001"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")});
  recebivel(QStringLiteral("VN-00008001"), QStringLiteral("ANA"), QStringLiteral("DINHEIRO"), 10, true);
  // Emptied, so that a code found after the preview can only come from the preview.
  p.executa("update venda set cnf='' where numero='VN-00008001'");
  const QString contador = p.valor("select NumNotaFiscalEletronica from contador");
  {
    auto f = abre(QStringLiteral("VN-00008001"), QStringLiteral("ANA"));
    // The field on the screen is cleared as well, since the flow was opened on the row and may
    // hold a code already.
    f->Doc.Edt_Cnf.clear();
    ASSERT_TRUE(f->MontarNFe(RemetenteNFe::Visualizar));
  }
  // Number and model are still empty, and the 1 says that a code is present. The coalesce matters:
  // concat_ws leaves nulls out, and the bars would no longer line up.
  EXPECT_EQ(p.valor("select concat_ws('|',nf,modelo,coalesce(tipoemissaonota,''),cnf<>'') from venda where "
                    "numero='VN-00008001'"),
            QStringLiteral("|||1"));
  // An unchanged counter proves that looking at a note uses up no number.
  EXPECT_EQ(p.valor("select NumNotaFiscalEletronica from contador"), contador);
  // A build ended after the number leaves it on the movement and its receivables.
  {
    auto f = abre(QStringLiteral("VN-00008001"), QStringLiteral("ANA"));
    p.roteiro.limpa();
    // Makes the build end on the carrier's empty quantity, a check that comes after the number is
    // drawn; the answer queued next is for that message.
    semQuantidade();
    p.roteiro.responde(QStringLiteral("OK"));
    EXPECT_FALSE(f->MontarNFe(RemetenteNFe::CriarEnviar));
    EXPECT_EQ(f->Doc.EdtNumeroNF.size(), 6);
    // The number was drawn and cannot be given back, so it must be found on the sale and its
    // receivable alike; the next build can then use it again.
    EXPECT_EQ(p.valor("select concat_ws('|',v.nf,v.modelo,v.tiponota,r.nf) from venda v join recpag r on "
                      "r.documento like concat(v.numero,'%') where v.numero='VN-00008001'"),
              QStringLiteral("%1|55|E|%1").arg(f->Doc.EdtNumeroNF));
  }
  // Workstations drawing at the same moment never share a number.
  constexpr int Estacoes = 4, Notas = 10;
  // The movements are made beforehand by one connection, so the threads compete for nothing but
  // the numbers.
  for (int e = 0; e < Estacoes; ++e)
    for (int i = 0; i < Notas; ++i)
      movimento(QStringLiteral("VN-0009%1%2").arg(e).arg(i, 3, 10, QChar(u'0')), QStringLiteral("ANA"),
                {item("0001", 1, 10, "000")});
  // Sized before the threads start. Each thread writes only its own element, so no lock is needed.
  std::vector<QString> erros(Estacoes);
  std::vector<std::thread> estacoes;
  for (int e = 0; e < Estacoes; ++e)
    estacoes.emplace_back([&, e] {
      // A connection for each thread, as each workstation has its own; the settings are copied
      // from the test's connection.
      TZConnection c(QStringLiteral("EstacaoNFe%1").arg(e));
      c.Assign(p.amb.db().Rede);
      try {
        for (int i = 0; i < Notas; ++i) {
          const QString numero = QStringLiteral("VN-0009%1%2").arg(e).arg(i, 3, 10, QChar(u'0'));
          TZQuery q(&c);
          // The numbering takes the record's key besides the movement number, so it is read first.
          q.SQL.SetText(QStringLiteral("select recno from venda where numero='%1'").arg(numero));
          q.Open();
          NumeraMovimentoNFe(SorteioNumero{&c, false, QStringLiteral("0%1").arg(e), QStringLiteral("ana")},
                             QStringLiteral("LOJA"), numero, QStringLiteral("venda"), q.Fields(0)->AsString(),
                             QStringLiteral("55"));
        }
      } catch (const std::exception& x) {
        // An exception that left the thread's function would end the whole program, so it is kept
        // as text and compared after the join.
        erros[e] = QString::fromUtf8(x.what());
      }
      c.Disconnect();
    });
  // The threads use local variables by reference, so all of them must have ended before the
  // results are read.
  for (auto& t : estacoes) t.join();
  for (const QString& e : erros) EXPECT_EQ(e, QString());
  // 4 x 10 movements and 40 different numbers: a shared number or a movement left without one
  // would both lower the count.
  EXPECT_EQ(p.valor("select count(distinct nf) from venda where numero like 'VN-0009%'"),
            QString::number(Estacoes * Notas));
}

// "12" issues the NFC-e (or the CF-e) of the sale while "a0" has the NF-e screen
// open on it: the model of that note stays on the movement and "a0" builds
// nothing.
TEST_F(MontagemNFe, ModeloDaNotaQueOutraEstacaoEmitiuFica) {
  // Gives a second workstation on the same database, whose station B writes behind the back of the
  // open screen.
  kvtest::DuasEstacoes e(p.amb);
  int n = 8101;
  for (const char* modelo : {"65", "59"}) {
    SCOPED_TRACE(modelo);
    const QString numero = QStringLiteral("VN-0000%1").arg(n++);
    movimento(numero, QStringLiteral("ANA"), {item("0001", 1, 10, "000")});
    recebivel(numero, QStringLiteral("ANA"), QStringLiteral("DINHEIRO"), 10, true);
    auto f = abre(numero, QStringLiteral("ANA"));
    // The order is the point of the test: the flow was opened while the movement had no number and
    // model, and now holds an old picture of it.
    e.B.executa(QStringLiteral("update venda set nf='000045',modelo='%1' where numero='%2'")
                    .arg(QLatin1String(modelo), numero));
    p.roteiro.limpa();
    p.roteiro.responde(QStringLiteral("OK"));
    // The build has to notice the model in the database. Going by the screen, it would write 55
    // over the note already issued.
    EXPECT_FALSE(f->MontarNFe(RemetenteNFe::CriarEnviar));
    EXPECT_EQ(p.valor(QStringLiteral("select concat_ws('|',nf,modelo) from venda where numero='%1'").arg(numero)),
              QStringLiteral("000045|") + QLatin1String(modelo));
    EXPECT_EQ(p.roteiro.textos().value(0), QStringLiteral("O modelo precisa ser preenchido com 55 !"));
  }
}


// The recipient's inscription decides its indicator: "ISENTA" and "ISENTO" are
// exempt and send no IE (the layout's recipient IE holds digits only), digits
// make a contributor, nothing a non-contributor; a person (CPF) the same.
TEST_F(MontagemNFe, InscricaoDoDestinatario) {
  // One movement is enough for the table, because each case builds a preview and changes only
  // fields of the screen.
  movimento(QStringLiteral("VN-00008201"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")});
  const struct {
    const char *cnpj, *cpf, *ie, *documento, *ieEnviada;
    TdfeIndIEDest indicador;
  } casos[] = {{"11.222.333/0001-81", "", "ISENTA", "11222333000181", "", iieIsento},
               {"11.222.333/0001-81", "", "isento", "11222333000181", "", iieIsento},
               {"11.222.333/0001-81", "", "110.042.490.114", "11222333000181", "110042490114", iieContribuinte},
               {"11.222.333/0001-81", "", "", "11222333000181", "", iieNaoContribuinte},
               {"", "123.456.789-09", "Isenta", "12345678909", "", iieIsento},
               {"", "123.456.789-09", "", "12345678909", "", iieNaoContribuinte}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.cnpj) + "/" + c.cpf + "/" + c.ie);
    auto f = abre(QStringLiteral("VN-00008201"), QStringLiteral("ANA"));
    // Written over what the opening loaded, and set in every round, an empty text included, so
    // nothing of the stored customer shows through.
    f->Doc.EdtClienteCnpj = QString::fromLatin1(c.cnpj);
    f->Doc.EdtClienteCpf = QString::fromLatin1(c.cpf);
    f->Doc.EdtClienteInscricao = QString::fromLatin1(c.ie);
    ASSERT_TRUE(f->MontarNFe(RemetenteNFe::Visualizar)) << txt(p.roteiro.textos().join(u'\n'));
    // Checked in the note's structure, before any XML is made: the documents and the inscription
    // must already be without their punctuation.
    const TDest& d = f->KvNFe1().NotasFiscais().Items(0)->NFe.dest;
    EXPECT_EQ(d.CNPJCPF, QString::fromLatin1(c.documento));
    EXPECT_EQ(d.IE, QString::fromLatin1(c.ieEnviada));
    EXPECT_EQ(d.indIEDest, c.indicador);
  }
}

// A numbered movement without its row whose authorised XML is in the backup
// folder: the row is recorded as the NF-e it is, and the movement counts as
// issued, so the build stops there (the note is printed) and sends nothing again.
TEST_F(MontagemNFe, NotaDaPastaDeBackupContaComoEmitida) {
  movimento(QStringLiteral("VN-00008101"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")});
  // Number and model are on the movement but no issued note is recorded, the state left when the
  // row was lost after the authorisation.
  p.executa("update venda set nf='000123',modelo='55' where numero='VN-00008101'");
  auto f = abre(QStringLiteral("VN-00008101"), QStringLiteral("ANA"));
  ASSERT_EQ(TextoParaInteiro(f->Doc.EdtNumeroNF), 123);
  // An access key put together from its parts: state, year and month, the issuer's CNPJ, then
  // model 55, series 001, number 123, the emission type, the random code and a last digit. The
  // total of 44 characters is asserted next.
  const QString chave = QStringLiteral("352412") + SoNumeros(f->Doc.edtEmitCNPJ) +
                        QStringLiteral("55001000000123100000123") + QStringLiteral("4");
  ASSERT_EQ(chave.size(), 44);
  const QString pasta = CaminhoPrograma(QStringLiteral("\\nfe\\backup"));
  QDir().mkpath(pasta);
  // The file is found by its name, the key with "-nfe.xml", and its content only needs to say that
  // it is from the test environment and was authorised.
  QFile x(pasta + u'/' + chave + QStringLiteral("-nfe.xml"));
  ASSERT_TRUE(x.open(QIODevice::WriteOnly));
  x.write("<nfeProc>\n<tpAmb>2</tpAmb>\n<cStat>100</cStat>\n</nfeProc>\n");
  x.close();
  const QString contador = p.valor("select NumNotaFiscalEletronica from contador");
  p.roteiro.limpa();
  // False, as nothing was built, yet without an error: NotaJaEmitida tells the caller why.
  EXPECT_FALSE(f->MontarNFe(RemetenteNFe::CriarEnviar)) << txt(p.roteiro.textos().join(u'\n'));
  EXPECT_TRUE(f->NotaJaEmitida);
  // The columns show what was taken from the file: kind, key with its suffix, status, the number
  // filled to eight digits and the customer.
  EXPECT_EQ(p.valor("select concat_ws('|',tiponfcnfe,danfe,autorizacao,notafiscal,cliente) from danfe where "
                    "numero='VN-00008101'"),
            QStringLiteral("NFE|%1-nfe|Autorizado|00000123|ANA").arg(chave));
  // No new number may be drawn for a note that already exists.
  EXPECT_EQ(p.valor("select NumNotaFiscalEletronica from contador"), contador);
  x.remove();
}

// "Gera e envia" on a movement whose note is issued while the list shows no row
// (filtered to nothing): the movement's own note is taken for the reprint, the
// list opened on it.
TEST_F(MontagemNFe, NotaEmitidaComAListaVaziaReimprimeADoMovimento) {
  movimento(QStringLiteral("VN-00008301"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")});
  p.executa("update venda set nf='000124',modelo='55' where numero='VN-00008301'");
  // This time the row of the issued note exists, with its number in the eight-digit form and its
  // key.
  p.executa("insert into danfe (empresa,numero,notafiscal,cliente,autorizacao,tiponfcnfe,danfe,xmlx,ambiente) values "
            "('LOJA','VN-00008301','00000124','ANA','Autorizado','NFE','35241211222333000181550010000001241000001240-nfe',"
            "'<NFe/>','Homologação')");
  auto f = abre(QStringLiteral("VN-00008301"), QStringLiteral("ANA"));
  // A condition that is never true opens the list with no rows, so there is no current row, -1,
  // that the reprint could take.
  ASSERT_TRUE(f->Lista.Abre(SqlListaDanfeNFe(QStringLiteral("1=0"))));
  ASSERT_EQ(f->Lista.Atual, -1);
  p.roteiro.limpa();
  // True here, because the request is fulfilled by the existing note; the flag shows that nothing
  // was sent.
  EXPECT_TRUE(f->CriarEnviar(RemetenteNFe::CriarEnviar)) << txt(p.roteiro.textos().join(u'\n'));
  EXPECT_TRUE(f->NotaJaEmitida);
  ASSERT_EQ(f->Lista.Atual, 0);
  EXPECT_EQ(f->Lista.Linha(0).Numero, QStringLiteral("VN-00008301"));
  // Still one row: the note was taken as it is and not recorded twice.
  EXPECT_EQ(p.valor("select count(*) from danfe where numero='VN-00008301'"), QStringLiteral("1"));
}

// A company without its certificate is told so, and where to define it, before
// the authority is called; its emission is not switched to contingency.
TEST_F(MontagemNFe, SemCertificadoDizOndeDefinirSemEntrarEmContingencia) {
  // Empties each place a certificate can come from, the path, the serial and the stored file,
  // along with the password.
  p.executa("update configfiscal set caminho='',senha='',serial='',arquivo=null");
  movimento(QStringLiteral("VN-00009601"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")});
  auto f = abre(QStringLiteral("VN-00009601"), QStringLiteral("ANA"));
  // Kept to show later that the failure did not change the form of emission, as an authority out
  // of reach would.
  const QString forma = p.valor("select nfeformaemissao from configfiscal");
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("OK"));
  EXPECT_FALSE(f->MontarNFe(RemetenteNFe::CriarEnviar));
  QStringList msgs;
  for (const auto& m : p.roteiro.mensagens()) msgs << m.texto;
  // Compared as a whole list, so a second message, such as a failed connection, breaks the test as
  // well.
  EXPECT_EQ(msgs, QStringList{QStringLiteral("ana, a empresa [LOJA] não tem certificado digital definido: defina-o no "
                                             "cadastro da empresa (Tabelas, Relação de empresas do grupo, botão "
                                             "Definir Certificado) !!!")});
  EXPECT_EQ(p.valor("select nfeformaemissao from configfiscal"), forma);
  EXPECT_EQ(p.valor("select count(*) from danfe where numero='VN-00009601'"), QStringLiteral("0"));
}

TEST_F(MontagemNFe, ContingenciaSvcRsERegistrosNoLog) {
  // The log has one table for each month, so its name is made from the server's date.
  const QString log = p.valor("select concat('lg', date_format(now(), '%m%Y'))");
  auto linhasLog = [&](const char* trecho) {
    // Only "%2" is a placeholder in that pattern; the percent signs around it stay and let the
    // text match anywhere in the detail.
    return p.valor(QStringLiteral("select count(*) from %1 where Detalhe like '%%2%'").arg(log, QLatin1String(trecho)))
        .toInt();
  };
  // Items without CFOP: one question, one line in the log.
  movimento(QStringLiteral("VN-00009501"), QStringLiteral("ANA"),
            {item("0001", 1, 10, "000", C{{"natureza", "''"}}), item("0002", 1, 10, "000", C{{"natureza", "''"}})});
  {
    auto f = abre(QStringLiteral("VN-00009501"), QStringLiteral("ANA"));
    p.roteiro.limpa();
    p.roteiro.responde(QStringLiteral("SIM"));
    EXPECT_TRUE(f->MontarNFe(RemetenteNFe::CriarEnviar));
    EXPECT_EQ(linhasLog("Gerando nota usando CFOP do moviento nos itens"), 1);
    // The second item, whose own CFOP is empty, has received the movement's 5102.
    EXPECT_EQ(f->KvNFe1().NotasFiscais().Items(0)->NFe.det.Items(1)->prod.CFOP, QStringLiteral("5102"));
  }
  // The authority out of reach: the São Paulo shop's own contingency authority
  // (SVC-AN) entered and stored, then the contingency's confirmation refused.
  movimento(QStringLiteral("VN-00009502"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")});
  {
    auto f = abre(QStringLiteral("VN-00009502"), QStringLiteral("ANA"));
    // Stopped after the opening, so it is the build that meets the silence.
    aut->para();
    p.roteiro.limpa();
    // Three messages in a row: the failed connection is acknowledged, the contingency server
    // accepted, and its use for this note then refused.
    p.roteiro.responde(QStringLiteral("OK"));
    p.roteiro.responde(QStringLiteral("SIM"));
    p.roteiro.responde(QStringLiteral("NAO"));
    EXPECT_FALSE(f->MontarNFe(RemetenteNFe::CriarEnviar));
    // Started again before the checks, because a fatal one would otherwise leave the authority
    // down.
    aut->inicia();
    QStringList msgs;
    for (const auto& m : p.roteiro.mensagens()) msgs << m.texto;
    ASSERT_EQ(msgs.size(), 3) << txt(msgs.join(u'\n'));
    EXPECT_TRUE(msgs[0].startsWith(QStringLiteral("ana, não foi possível conectar a Sefaz com a mensagem:")));
    EXPECT_TRUE(msgs[1].endsWith(QStringLiteral("deseja entrar no servidor de contingência SVCAN?")));
    EXPECT_TRUE(msgs[2].contains(QStringLiteral("[contingência]")));
    // The form of emission, its reason and its time are stored although this note was refused:
    // they belong to the company and not to the note.
    EXPECT_EQ(p.valor("select concat_ws('|',nfeformaemissao,nfemotivocontingencia,nfedatahoracontingencia is not "
                      "null) from configfiscal"),
              QStringLiteral("5|Sem acesso a internet|1"));
    EXPECT_EQ(f->Estado.FormaEmissao, 5);
    // Only a confirmed use is logged, and this one was refused. The last block, with a "SIM",
    // expects one line.
    EXPECT_EQ(linhasLog("Confirmou a utiliza"), 0);
  }
  // Back in reach with the probe answering: leaving SVC-AN; a contingency
  // confirmed is logged.
  const AlvoSondaInternet alvo = AlvoDaSondaInternet();
  // Aims the internet probe at the test authority's own port, so the answer does not depend on a
  // real connection. The former target is kept in alvo and the waiting time is reused.
  DefineAlvoSondaInternet({QStringLiteral("127.0.0.1"), aut->porta(), alvo.TempoLimiteMs});
  {
    auto f = abre(QStringLiteral("VN-00009502"), QStringLiteral("ANA"));
    // A new flow reads the stored form 5, which shows that the contingency outlives the screen
    // that entered it.
    EXPECT_EQ(f->Estado.FormaEmissao, 5);
    p.roteiro.limpa();
    p.roteiro.responde(QStringLiteral("SIM"));
    EXPECT_TRUE(f->MontarNFe(RemetenteNFe::CriarEnviar));
    EXPECT_TRUE(p.roteiro.ultima().texto.endsWith(QStringLiteral("deseja sair da contingência?")));
    // Leaving is stored too, so the next flow starts with normal emission.
    EXPECT_EQ(p.valor("select nfeformaemissao from configfiscal"), QStringLiteral("0"));
  }
  movimento(QStringLiteral("VN-00009503"), QStringLiteral("ANA"), {item("0001", 1, 10, "000")});
  {
    auto f = abre(QStringLiteral("VN-00009503"), QStringLiteral("ANA"));
    // Set on the flow itself and not in the settings, so the contingency concerns this build only.
    // Reason and time have to be filled in with it.
    f->Estado.FormaEmissao = 4;
    f->Doc.EdtMotivoContingencia = QStringLiteral("Sefaz fora do ar ha mais de uma hora");
    f->Doc.EdtDataHoraContingencia = QStringLiteral("16/12/2026 08:00:00");
    p.roteiro.limpa();
    p.roteiro.responde(QStringLiteral("SIM"));
    EXPECT_TRUE(f->MontarNFe(RemetenteNFe::CriarEnviar));
    EXPECT_EQ(linhasLog("Confirmou a utiliza"), 1);
    // The reason typed on the screen must reach the note, since a note in contingency has to state
    // its justification.
    EXPECT_EQ(f->KvNFe1().NotasFiscais().Items(0)->NFe.ide.xJust, QStringLiteral("Sefaz fora do ar ha mais de uma hora"));
  }
  // Puts the probe's former target back, as the setting belongs to the whole program and not to
  // this test.
  DefineAlvoSondaInternet(alvo);
}

}  // namespace
