// Readiness checks of a document for the NFC-e, the repair of its items' fiscal
// data, and the authority's availability.
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "db/ConfigFiscalPadrao.h"
#include "db/GenericoDb_Apoio.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvIniMemoria.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeWebServices.h"
#include "fiscal/nfce/NFCeRegras.h"
#include "fiscal/nfce/NFCeValoresSql.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "fiscal/nfce/UntFuncoesNFCe_Interno.h"
#include "platform/KvArquivos.h"
#include "stock/UntFuncoesEstoque.h"

using namespace nfce;

// Every test adds its finding to one text and the checks carry on, so the user gets the whole list
// in one pass. The result is true only when that text stays empty. The call is not purely a read:
// a movement without an issued note has its ICMS recalculated on the way, before its items are
// examined.
bool ContextoNFCe::VerificaConfiguracaoNFCe(const QString& Empresa, const QString& Numero, bool Mostra,
                                            QString* Achados) {
  // Serves as both the report and the verdict: any line added here makes the method return false,
  // so text that is merely informative must not go through add.
  QString m;
  auto add = [&](const QString& t) { m += t + QStringLiteral("\r\n"); };
  QString crt;
  // The NFC-e is configured where the certificate window keeps its page (the
  // company's fiscal settings row), the row every NFC-e is issued from: its
  // regime, else the one the company's "Simples Nacional" box gives, as the
  // window shows it.
  const QStringList fiscal = linha(
      QStringLiteral("select f.crt,e.empresasimplesnacional from configfiscal f join empresa e on e.recno=f.id_empresa "
                     "where e.descricao=") +
      EntreAspas(Empresa) + QStringLiteral(" order by f.recno limit 1"));
  // Without a settings row crt stays empty. Neither regime comparison in the item loop can then
  // match, and the missing configuration is reported once instead of once per item.
  if (!fiscal.isEmpty())
    crt = configfiscal::CrtDaEmpresa(fiscal.value(0), fiscal.value(1).trimmed().toUpper() == u"T");
  else
    add(QStringLiteral(
        "O sistema não foi configurado para emissão de nota, abra a configuração da NFC-e (no caixa, "
        "Utilitários, NFC-e, Configurar NFC-e) para realizar a configuração da mesma, lembre-se que antes disso deve ter instalado no seu "
        "computador o certificado válido e ter solicitado na SEFAZ a sua liberação para a emissão de "
        "NFCe com isso será fornecido dois códigos[ID CSC e CSC] que devem ser preenchido no sistema, "
        "no cadastro de sua empresa (Tabelas, Relação de empresas do grupo)!"));
  // The movement's own header and items: a sale's in venda, a service order's
  // and a DAV's in os (where the screen and the generation read them); other
  // kinds are not checked here.
  const QString prefixo = Numero.trimmed().left(2).toUpper();
  // The kind is taken from the first two letters, trimmed and in upper case, so " vn0012" gives
  // "VN" and reads venda. Other prefixes go to os when tabelaDe says so. What is left gives an
  // empty name, which skips the header and item checks. The name is put into the SQL without
  // quoting, so it must remain one of these fixed words.
  const QString tabela = prefixo == u"VN" ? QStringLiteral("venda")
                         : prefixo == u"OS" || tabelaDe(Numero) == u"os" ? QStringLiteral("os")
                                                                         : QString();

  // The columns are read by position: 0 CFOP, 1 CST IPI, 2 CST PIS, 3 CST COFINS.
  // QStringList::value gives an empty string past the end, so a missing configuration row is
  // reported as blank fields instead of failing.
  const QStringList g = linha(QStringLiteral("select caixacfopnfcecab,cstipi,cstpis,cstcofins from configgeral"));
  if (g.value(0).trimmed().isEmpty())
    add(QStringLiteral("O campo CFOP padrão na venda deve ser preenchido na configuração !!!"));
  if (g.value(1).trimmed().isEmpty())
    add(QStringLiteral("O campo CST IPI padrão na venda deve ser preenchido na configuração !!!"));
  if (g.value(3).trimmed().isEmpty())
    add(QStringLiteral("O campo CST COFINS padrão na venda deve ser preenchido na configuração !!!"));
  // Kept for the item loop, where they act as fallbacks: an item without its own PIS or COFINS
  // code is reported only if the matching default is blank too.
  const QString cstpis = g.value(2).trimmed(), cstcofins = g.value(3).trimmed();

  // The ten columns must stay in the same order as the messages in camposEmpresa, because the two
  // are paired by index. The city (6) and the state (7) are also read by position further down.
  const QStringList e = linha(QStringLiteral("select NfceToken,NfceCSC,cnpj,endereco,numero,bairro,cidade,siglaestado,"
                                             "telefone,cep from empresa where descricao=") +
                              EntreAspas(Empresa));
  // Each text ends with an open bracket; the loop completes it with the company's name and the
  // closing bracket. The accented literals are UTF-8 bytes, which is why they are converted with
  // fromUtf8.
  static const char* const camposEmpresa[] = {"O campo ID CSC NFCe não está preenchido na tabela da empresa[",
                                              "O campo CSC NFCe não está preenchido na tabela de empresa[",
                                              "O campo CNPJ não está preenchido na tabela de empresa[",
                                              "O campo ENDEREÇO não está preenchido na tabela de empresa[",
                                              "O campo NÚMERO não está preenchido na tabela de empresa[",
                                              "O campo BAIRRO não está preenchido na tabela de empresa[",
                                              "O campo CIDADE não está preenchido na tabela de empresa[",
                                              "O campo SIGLA ESTADO não está preenchido na tabela de empresa[",
                                              "O campo TELEFONE não está preenchido na tabela de empresa[",
                                              "O campo CEP não está preenchido na tabela de empresa["};
  // The bound must follow the size of camposEmpresa and the number of columns selected. If no
  // company has this description, all ten values are empty and all ten messages appear.
  for (int i = 0; i < 10; ++i)
    if (e.value(i).trimmed().isEmpty()) add(QString::fromUtf8(camposEmpresa[i]) + Empresa + QStringLiteral("] !!!"));
  const QString cidade = e.value(6).trimmed();
  // A blank city has already been reported above, so the lookups that depend on it are skipped.
  // The country check sits in the same block and therefore also waits for a city to be filled in.
  if (!cidade.isEmpty()) {
    // This lookup by name alone only separates a city that is not registered from one that is
    // registered without a usable code; the code itself is judged by CodigoMunicipio with the
    // company's state.
    const QStringList c =
        linha(QStringLiteral("select recno,cidadecodigo from cidade where cidade=") + EntreAspas(cidade));
    if (c.isEmpty())
      add(QStringLiteral("Cidade [%1] associdada a empresa [%2], não encontrada na tabela de cidades !!!")
              .arg(cidade, Empresa));
    // The note takes the code of the city of that name within the company's
    // state: a row of the name in another state gives the note no code, and a
    // row without code in another state takes nothing from the state's own.
    else if (CodigoMunicipio(e.value(7).trimmed(), cidade).trimmed().isEmpty())
      add(QStringLiteral("código da Cidade [%1] associdada a empresa [%2], não encontrada na tabela de cidades !!!")
              .arg(cidade, Empresa));
    // The code is compared as a number, so the leading zero of the 01058 quoted in the message
    // makes no difference. A blank or different code is reported with the value found.
    const QStringList p = linha(QStringLiteral("select recno,codigo from pais where pais='BRASIL'"));
    if (p.isEmpty()) add(QStringLiteral(" País Brasil não encontrado na tabela de país !!!"));
    else if (InteiroDoTexto(p.value(1)) != 1058)
      add(QStringLiteral(" O código para Brasil deve ser [01058] e está preenchido [%1] na tabela de país !!!")
              .arg(p.value(1)));
  }
  if (!tabela.isEmpty()) {
    // The recalculation inside this loop must come before the item query further down, so that the
    // items are checked as they stand after it. A note already issued skips it but still goes
    // through the other checks.
    for (const LinhaSelect& linhaCab :
         LinhasSelect(rede(), QStringLiteral("select cliente,natureza,modelo,emissao,descontototal from %1 where "
                                             "empresa=%2 and numero =%3")
                                  .arg(tabela, EntreAspas(Empresa), EntreAspas(Numero)))) {
      const QStringList& c = linhaCab.Textos;
      // An issued note's movement keeps the ICMS its note states.
      if (!NotaEmitida(rede(), Empresa, Numero))
        CalculaIcmsMovimento(config(), tabela + QStringLiteral("det"), c.value(0), Empresa, Numero, 0, 0, QString(),
                             rede());
      // Numero reads the column as a number while Textos holds the same row as text; index 4 is
      // descontototal in both. Only a positive value is reported.
      if (linhaCab.Numero(4) > 0) add(QStringLiteral("A NFCe não comtempla desconto no total!"));
      const QString nat = c.value(1).trimmed();
      // A CFOP starting with 1, 2 or 3 describes goods coming in, so "1102" is reported and "5102"
      // is not. The empty test is needed because QString::contains is true for an empty string,
      // which would report each blank code as wrong.
      if (!nat.isEmpty() && QStringLiteral("123").contains(nat.left(1)))
        add(QStringLiteral("A natureza de operação escolhida no cabeçalho foi definida errada [%1], o código para "
                           "venda deve começar com 5, 6 ou 7!")
                .arg(nat));
      // A blank model is accepted, while any other value than 65 is reported, such as the 55 of an
      // NF-e.
      const QString mod = c.value(2).trimmed();
      if (!mod.isEmpty() && mod != u"65")
        add(QStringLiteral("O modelo para a nota está errado verifique %1, somente 65 !").arg(mod));
    }
    // Items are read apart from the header, and each one can add several lines to the report,
    // since no test here ends the others.
    for (const LinhaSelect& item :
         LinhasSelect(rede(), QStringLiteral("select codigo,sittrib,natureza,icmssubstituicao,piscst,cofcst from %1det "
                                             "where numero =%2 and empresa=%3")
                                  .arg(tabela, EntreAspas(Numero), EntreAspas(Empresa)))) {
      const QStringList& i = item.Textos;
      // The stored code is first brought to the form that fits the regime, and the length tests
      // below work on that result, not on the raw column. An empty crt is treated here as not
      // being Simples Nacional.
      const QString cod = i.value(0), st = nfcetela::CodigoTributarioDigitado(i.value(1), crt == u"1"),
                    nat = i.value(2).trimmed();
      // The same first-digit rule as the header's, applied per item because each line carries its
      // own CFOP.
      if (!nat.isEmpty() && QStringLiteral("123").contains(nat.left(1)))
        add(QStringLiteral("A natureza de operação escolhida para o item [%1]foi definida errada [%2], o código para "
                           "venda deve começar com 5, 6 ou 7!")
                .arg(cod, nat));
      if (st.isEmpty())
        add(QStringLiteral("O código CST/CSOSN para o item [%1] está vazio, o mesmo deve ser preenchido!").arg(cod));
      // Length tells the two code families apart once the origin digit is included: a CST has
      // three digits, such as 060, and a CSOSN has four, such as 0102. Three digits under regime 1
      // is therefore a mismatch.
      if (st.size() == 3 && crt == u"1")
        add(QStringLiteral("O código CST[%1] é para regime normal no item [%2] , que é incompatível para a "
                           "configuração definida na NFCe[Simples nacional], verifique qual o código CRT correto ou "
                           "altera o código de natureza do item!")
                .arg(st, cod));
      // The opposite mismatch: 0102 under regime 3 is reported, while 060 passes. Other regime
      // values are compared with neither length.
      if (st.size() == 4 && crt == u"3")
        add(QStringLiteral("O código CST[%1] é para regime simples nacional no item [%2] , que é incompatível para a "
                           "configuração definida na NFCe[Regime Normal], verifique qual o código CRT correto ou "
                           "altera o código de natureza do item!")
                .arg(st, cod));
      // Both places must be blank before this is reported: the item's own piscst and the general
      // default. An item with no code but a default of 07 passes.
      if (i.value(4).trimmed().isEmpty() && cstpis.isEmpty())
        add(QStringLiteral("O código CST do pis para o item [%1] está vazio, o mesmo deve ser preenchido ou defina "
                           "código CST padrão para PIS e COFINS em configuração geral aba Nota Fiscal Eletrônica.")
                .arg(cod));
      if (i.value(5).trimmed().isEmpty() && cstcofins.isEmpty())
        add(QStringLiteral("O código CST do Cofins para o item [%1] está vazio, o mesmo deve ser preenchido ou defina "
                           "código CST padrão para PIS e COFINS em configuração geral aba Nota Fiscal Eletrônica!")
                .arg(cod));
      // The rate is tested as a number, so a blank or zero column is not reported as substitution.
      if (item.Numero(3) > 0)
        add(QStringLiteral("O item [%1] está com alíquota de ICMS ST, o que não é permitido para NFCe, mesmo deve ser "
                           "removido!")
                .arg(cod));
      // The product is read from this company's own register. When the code is not there the list
      // comes back empty, and the item is reported as having no NCM.
      const QStringList p = linha(QStringLiteral("select ncm,cest from estoque where codigo=%1 and empresa=%2")
                                      .arg(EntreAspas(cod), EntreAspas(Empresa)));
      const QString ncm = p.value(0).trimmed(), cest = p.value(1).trimmed();
      // The chain gives one NCM message per item at most: blank first, then a wrong length. Only
      // the length is tested, so 22030000 passes with its eight characters and 2203 is reported.
      if (ncm.isEmpty())
        add(QStringLiteral("O item [%1 %2] está sem o código NCM/NBS no cadastro de estoque, deve ser preenchido !!!")
                .arg(Empresa, cod));
      else if (ncm.size() != 2 && ncm.size() != 8 && ncm.size() != 9)
        add(QStringLiteral("O ítem [%1 %2] está com o código NCM/NBS no cadastro de estoque diferente do tamanho "
                           "permitido que é 2, 8 ou 9)")
                .arg(Empresa, cod));
      // The CEST is optional, so a blank one is accepted; once filled it must have exactly seven
      // characters.
      if (!cest.isEmpty() && cest.size() != 7)
        add(QStringLiteral("O item [%1] está com o código CEST no cadastro de estoque diferente do tamanho 7 permitido "
                           "!!!")
                .arg(cod));
    }
  }
  // Written on success as well, so the caller's earlier text is replaced by an empty one. A null
  // pointer means the caller wants only the result.
  if (Achados) *Achados = m;
  if (m.isEmpty()) return true;
  // Mostra decides only whether the dialog appears. A silent caller gets the same false, and can
  // read the reasons through Achados.
  if (Mostra)
    MostraMensagem(msgUsuario(QStringLiteral("foi encontrado inconsistências no movimento de número[%1] e empresa[%2] "
                                             "indicado para a geração da NFCe, que devem ser corrigidos antes da "
                                             "geração da nota: \r\n")
                                  .arg(Numero, Empresa)) +
                       m,
                   QStringLiteral("Dados Incorretos!"), QStringLiteral("OK"), 0, clRed, 0, 0);
  return false;
}

void ContextoNFCe::PreencheSitTribItens(const QString& Empresa, const QString& Numero) {
  // The progress window is opened only where dialogs are allowed, so an unattended run does not
  // put one on the screen.
  if (!semDialogos())
    MostraProgresso(QStringLiteral("Validndo CFOP da NFCe..."), QStringLiteral("criar"), QString(), -1, 7);
  // The movement's own items: a service order's and a DAV's are in osdet.
  const QString itens = tabelaDe(Numero) + QStringLiteral("det");
  // Only items whose sittrib is empty or null are picked, so a code already on the line is never
  // replaced here. The ForaDaTroca() condition is joined before arg runs, so a %1, %2 or %3 inside
  // it would be filled in as well.
  for (const QStringList& i :
       linhas(QString(QStringLiteral("select recno,sittrib,codigo from %3 where numero=%1 and "
                                     "empresa=%2 and tipo<>'R'") +
                      nfce::ForaDaTroca() + QStringLiteral(" and (SitTrib='' or sittrib is null)"))
                  .arg(EntreAspas(Numero), EntreAspas(Empresa), itens))) {
    const QString nat = valor(QStringLiteral("select natureza from estoque where codigo=%1 and empresa=%2")
                                  .arg(EntreAspas(i.value(2)), EntreAspas(Empresa)));
    if (!nat.trimmed().isEmpty())
      ExecutaSql(QStringLiteral("update %3 set sittrib=%1 where recno=%2").arg(EntreAspas(nat), i.value(0), itens),
                 rede());
  }
}

void ContextoNFCe::AjustaFiscalItensVenda(const QString& Empresa, const QString& Numero) {
  // A movement whose note is issued (authorised, signed offline or in another
  // contingency, cancelled, denied; an NF-e or a CF-e as well as an NFC-e)
  // keeps the lines its note carries: reopened or printed again, its rates, tax
  // codes and discounts are not rewritten from the product's register as it is
  // now. Only
  // a movement without a note, whose note still waits for the authority (built
  // again when sent) or whose number was voided, takes them.
  if (NotaEmitida(rede(), Empresa, Numero)) return;
  // The discount and the blank tax codes are dealt with before the item query below, so that the
  // loop compares the register with lines already updated.
  RateiaDesconto(Empresa, Numero, rede());
  PreencheSitTribItens(Empresa, Numero);
  const QStringList pad = linha(QStringLiteral("select cfopnfcecab,nfcencmpadraovenda,nfcecstpadraovenda from empresa "
                                               "inner join configfiscal on configfiscal.id_empresa=empresa.recno "
                                               "where empresa.descricao=") +
                                EntreAspas(Empresa));
  // The inner join gives no row for a company without fiscal settings. The default is then blank,
  // which switches off the NCM filling below and leaves the rest of the adjustment working.
  const QString ncmPadrao = pad.value(1).trimmed();
  // The movement's own items, as the note reads them (a service order's and a
  // DAV's in osdet).
  const QString itens = tabelaDe(Numero) + QStringLiteral("det");
  // Each item is settled in three steps: read the product, let the tax table override its rates,
  // then write only the columns that differ.
  for (const LinhaSelect& item :
       LinhasSelect(rede(), QStringLiteral("select recno,codigo,empresa,icms,sittrib,natureza,ClassificacaoFiscal,"
                                           "ReducaoBase from %3 where numero=%1 and empresa=%2")
                                .arg(EntreAspas(Numero), EntreAspas(Empresa), itens))) {
    const QStringList& i = item.Textos;
    const LinhaSelect produto = PrimeiraLinhaSelect(
        rede(), QStringLiteral("select natureza,icms,tributaria,tributariaconsumidor,reducaobase,ClassificacaoFiscal,"
                               "ncm,tipoproduto from estoque where codigo=%1 and empresa=%2")
                    .arg(EntreAspas(i.value(1)), EntreAspas(Empresa)));
    const QStringList& p = produto.Textos;
    // An item whose code is not in this company's register has nothing to be compared with and
    // keeps its values.
    if (p.isEmpty()) continue;
    // All three conditions come from the values just read: a default exists, the type is "produto"
    // in any letter case, and the NCM is not eight characters long. This changes the product's
    // register, not the movement's line, so later sales of the product see it too.
    if (!ncmPadrao.isEmpty() && p.value(7).compare(QLatin1String("produto"), Qt::CaseInsensitive) == 0 &&
        p.value(6).trimmed().size() != 8)
      // Only while the stored NCM is still short and the product still a
      // product: an NCM another workstation typed since this item read the
      // product stays, and a product it made a service takes none.
      ExecutaSql(QStringLiteral("update estoque set ncm=%1 where empresa=%2 and codigo=%3 and "
                                "char_length(trim(coalesce(ncm,'')))<>8 and lower(tipoproduto)='produto'")
                     .arg(EntreAspas(ncmPadrao), EntreAspas(Empresa), EntreAspas(i.value(1))),
                 rede());
    // The consumer code wins when it is filled, otherwise the general one is used: tributaria
    // "000" with tributariaconsumidor "060" gives "060", and with a blank one gives "000".
    const QString codigo = p.value(3).trimmed().isEmpty() ? p.value(2).trimmed() : p.value(3).trimmed();
    // The product's own rate and reduction are starting values, kept only if neither search in
    // tributo finds the code.
    double icms = produto.Numero(1), reducao = produto.Numero(4);
    LinhaSelect t = PrimeiraLinhaSelect(rede(), QStringLiteral("select icms,reducao from tributo where empresa=%1 and "
                                                               "codigo=%2")
                                                    .arg(EntreAspas(Empresa), EntreAspas(codigo)));
    // The company's own row has priority. Failing that, the row of the same code with the lowest
    // recno is taken from any company, and the ordering keeps that choice stable between runs.
    if (t.vazia())
      t = PrimeiraLinhaSelect(rede(), QStringLiteral("select icms,reducao from tributo where codigo=") + EntreAspas(codigo) +
                                          QStringLiteral(" order by recno limit 0,1"));
    // Rate and reduction are replaced together, even by zero. A product with 18 and 0 whose
    // tributo row says 12 and 33.33 ends with 12 and 33.33, never with a mix of the two sources.
    if (!t.vazia()) {
      icms = t.Numero(0);
      reducao = t.Numero(1);
    }
    // Gathers one assignment per column that differs. A line already in agreement leaves it empty
    // and causes no write, so running the method again over settled items does not touch them.
    QStringList mud;
    // The text is tested besides the number, so a rate that was never filled is written out even
    // when the comparison alone would find it equal, as with a product rate of zero.
    if (item.Numero(3) != icms || i.value(3).isEmpty()) mud << QStringLiteral("icms=") + NumeroSql(icms);
    // A product without any tax code must not wipe the one on the line, hence the test for an
    // empty codigo.
    if (!codigo.isEmpty() && i.value(4) != codigo) mud << QStringLiteral("sittrib=") + EntreAspas(codigo);
    // Unlike the rate and the tax code, this one is only filled when blank; a classification
    // already on the line stays even if the product's is different.
    if (i.value(6).trimmed().isEmpty() && !p.value(5).trimmed().isEmpty())
      mud << QStringLiteral("ClassificacaoFiscal=") + EntreAspas(p.value(5));
    if (item.Numero(7) != reducao) mud << QStringLiteral("reducaobase=") + NumeroSql(reducao);
    // The row is addressed by recno, so two lines of the same product in one movement are updated
    // separately.
    if (!mud.isEmpty())
      ExecutaSql(QStringLiteral("update ") + itens + QStringLiteral(" set ") + mud.join(u',') + QStringLiteral(" where recno=") +
                     EntreAspas(i.value(0)),
                 rede());
  }
}

// Any exception counts as the service being unavailable. The caller gets a plain yes or no and
// cannot tell a network failure from a problem in setting up the call.
bool ContextoNFCe::ConsultaStatusServico() {
  try {
    // The KvNFe object is a temporary made for this one call, so nothing set in a previous query
    // is carried into the next.
    return KvNFCe().WebServices().StatusServico->ExecutarChamada();
  } catch (...) {
    return false;
  }
}

// True means the authority answered; false means the caller should take it as unreachable. An
// empty Pergunta makes this a single silent attempt, while any other text allows the dialog and
// the retries.
bool ContextoNFCe::VerificaDisponibilidadeSefaz(const QString& Pergunta) {
  if (ConsultaStatusServico()) return true;
  if (Pergunta.isEmpty()) return false;
  // Asked while the authority does not answer; with nobody at the machine the
  // countdown answers "SIM", and the loop gives up after as many tries anyway.
  constexpr int MaximoTentativas = 10;
  // Each round queries first and asks afterwards, so a connection that returns while the dialog is
  // open is noticed at the start of the next round. With the query before the loop, there are at
  // most eleven queries and ten dialogs.
  for (int tentativa = 1; tentativa <= MaximoTentativas; ++tentativa) {
    if (ConsultaStatusServico()) return true;
    const QString r = MostraMensagem(msgUsuario(QStringLiteral("não estou conseguindo conectar com a Sefaz deseja "
                                                               "entrar em contingência ? Se responder não eu vou "
                                                               "continuar tentando conexao !!!")),
                                     QStringLiteral("Atenção"), QStringLiteral("?"), 0, clYellow, 5, 0, nullptr, false,
                                     nullptr, nullptr, 10);
    // Only the exact answer "SIM" stops the attempts and accepts contingency; any other answer
    // goes on to the next round.
    if (r == u"SIM") return false;
  }
  // Reached when the tenth dialog was not answered with "SIM". The result is the same as accepting
  // contingency, so the caller is not held here without end.
  return false;
}

// The program's context's routines.
QString nfce::AvisoSemCertificado(const QString& Apelido, const QString& Empresa) {
  // Only builds the text, opening with the given Apelido; it neither looks for a certificate nor
  // shows anything, so both belong to the caller.
  return Apelido + QStringLiteral(", a empresa [") + Empresa +
         QStringLiteral("] não tem certificado digital definido: defina-o no cadastro da empresa (Tabelas, Relação de "
                        "empresas do grupo, botão Definir Certificado) !!!");
}

// The free functions from here on keep no state and only pass their arguments to the context given
// by ContextoPrograma(). Code holding another ContextoNFCe must call the methods on that object,
// or the work is done with the program's context instead.
bool VerificaConfiguracaoNFCe(const QString& Empresa, const QString& Numero, bool Mostra, QString* Achados) {
  return ContextoPrograma().VerificaConfiguracaoNFCe(Empresa, Numero, Mostra, Achados);
}
void PreencheSitTribItens(const QString& Empresa, const QString& Numero) {
  ContextoPrograma().PreencheSitTribItens(Empresa, Numero);
}
void AjustaFiscalItensVenda(const QString& Empresa, const QString& Numero) {
  ContextoPrograma().AjustaFiscalItensVenda(Empresa, Numero);
}
bool ConsultaStatusServico() { return ContextoPrograma().ConsultaStatusServico(); }
bool VerificaDisponibilidadeSefaz(const QString& Pergunta) {
  return ContextoPrograma().VerificaDisponibilidadeSefaz(Pergunta);
}
