/*
 * Runs a chain of checks that stops at the first failing stage, tells the user why and returns
 * false. The public forms only gather the user, connection and settings into a
 * ContextoProntidaoSat; the private verificaSatPronto does the work. Its stages run from the
 * cheapest to the most specific: SAT configuration and document model, the product's row, the
 * issuer's data, then the SAT settings file. The only state kept between calls is the installed
 * function that opens the configuration panel, so a corrected setting is seen simply by checking
 * again.
 */
#include "fiscal/sat/SatProntidao.h"

#include "app/core/SessaoCaixa.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/GenericoDb_Apoio.h"
#include "fiscal/sat/SatConfiguracao.h"
#include "platform/KvIniMemoria.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

using sqltexto::q;

// A static inside a function is built on first use, so the panel can be installed even while other
// files' globals are still being initialised. It stays empty until DefineAberturaConfiguracaoSat
// fills it.
AberturaConfiguracaoSat& aberturaConfigSat() {
  static AberturaConfiguracaoSat a;
  return a;
}

// What the check reads besides the product and the SAT's file: the user named in
// its messages, the connection, and the settings.
struct ContextoProntidaoSat {
  QString Apelido;
  // Borrowed from the session and not freed here; the context lives for one check.
  TZConnection* Rede;
  bool EmitirFinalVenda;
  QString Modelo, CfopPadrao;
};

// The user's name goes directly in front of the text, which is why the messages begin with a
// comma: "CAIXA1" and ", para continuar..." make one sentence. A new message has to begin the same
// way.
void mensagemProntidaoSat(const ContextoProntidaoSat& c, const QString& texto) {
  MostraMensagem(c.Apelido + texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, nullptr, true);
}

// False whatever the user answers: opening the panel does not approve the item, which has to be
// checked again afterwards. The installed function is tested before the call because calling an
// empty std::function throws.
bool perguntaConfigurarSat(const ContextoProntidaoSat& c, const QString& texto, const QString& Empresa) {
  if (MostraMensagem(c.Apelido + texto, QStringLiteral("Atenção"), QStringLiteral("?"), 0, clRed, 0, 0, nullptr,
                     true) == u"SIM" &&
      aberturaConfigSat())
    aberturaConfigSat()(Empresa);
  return false;
}

// A CFOP that begins with an entry digit (or a comma): a blank one passes.
bool cfopDeEntradaSat(const QString& cfop) { return !cfop.isEmpty() && QStringLiteral("1,2,3").contains(cfop.at(0)); }

// Adds one entry to a list of missing things: a blank in front of the first,
// ", " in front of the next ones.
void acrescentaSat(QString& lista, const QString& texto) {
  lista += (lista.isEmpty() ? QStringLiteral(" ") : QStringLiteral(", ")) + texto;
}

// Declared ahead so that the public forms can call it; the body is in the second unnamed
// namespace, which is the same namespace within this file.
bool verificaSatPronto(const ContextoProntidaoSat& c, const QString& Empresa, const QString& Codigo);

}  // namespace

// Replaces the function installed before; an empty one removes it.
void DefineAberturaConfiguracaoSat(AberturaConfiguracaoSat a) { aberturaConfigSat() = std::move(a); }
// Refers to the slot itself, so a later installation shows through a reference already taken. Test
// it for empty before calling it.
const AberturaConfiguracaoSat& AberturaConfiguracaoSatInstalada() { return aberturaConfigSat(); }

bool cfesat::VerificaSatPronto(const SessaoCaixa& Sessao, const QString& Codigo) {
  // The braces fill ContextoProntidaoSat by position. Modelo and CfopPadrao are both texts, so
  // swapping them would still compile and would compare the CFOP with the document model.
  return verificaSatPronto({Sessao.Apelido(), Sessao.Rede, Sessao.Config.emitircfesatfinalvenda,
                            Sessao.Config.modelodocfiscalcx, Sessao.Config.CaixaCfopNfcecab},
                           Sessao.Empresa, Codigo);
}

// The program's form: the till's session made of the program, for the company given.
bool cfesat::VerificaSatPronto(const QString& Empresa, const QString& Codigo) {
  SessaoCaixa s = SessaoCaixaDosGlobais(SessaoDoPrograma());
  // Only the company is replaced; the user, the connection and the settings remain the program's.
  s.Empresa = Empresa;
  return VerificaSatPronto(s, Codigo);
}

namespace {

bool verificaSatPronto(const ContextoProntidaoSat& c, const QString& Empresa, const QString& Codigo) {
  const bool existe = ExisteConfiguracaoSat();
  // The missing configuration is tested twice, with different advice. Here emission at the end of
  // the sale demands it, whatever the model. Further down it is the SAT model that demands it,
  // with that emission off. With no configuration, emission off and another model, neither
  // question appears and the item passes.
  if (!existe && c.EmitirFinalVenda)
    return perguntaConfigurarSat(
        c,
        QStringLiteral(", foi definido na configuração que o sistema deverá emitir um CFe-SAT ao final da venda, por "
                       "esse motivo a configuração do SAT é obrigatória!\r\nCaso não seja de seu interesse gerar um "
                       "CFe-SAT automáticamento vá em Utilitários > Config > Micro Local > Todos os Módulos > Nota "
                       "fiscal consumidor \r\ne desmarque (Emitir CF-e SAT ao final da venda pelos módulos estilo "
                       "caixa) !\r\nDeseja configurar o CFe-SAT"),
        Empresa);
  // Letter case does not matter here. With another model and emission off, the sale does not
  // depend on the SAT, so the item passes without any reading of the product.
  if (c.Modelo.toUpper() != u"SAT-CFE") {
    if (!c.EmitirFinalVenda) return true;
    mensagemProntidaoSat(
        c,
        QStringLiteral(", foi definido na configuração que o sistema deverá emitir um CFe-SAT ao final da venda porém "
                       "está definido o modelo de documento errado!\r\nVá em Utilitários > Config > Frente de Caixa > "
                       "Aba Caixa e em Documento Fiscal (acesso rápido) e escolha o modelo SAT.\r\nCaso não trabalhar "
                       "com o SAT você pode desmarcar a configuração no seguinte caminho: \r\nUtilitários > Config > "
                       "Micro Local > Todos os Módulos > Nota fiscal consumidor "));
    return false;
  }
  if (!existe)
    return perguntaConfigurarSat(
        c,
        QStringLiteral(", foi definido na configuração que o modelo de emissão de documento fiscal é CFe-SAT mais para "
                       "isso deve ser configuradodo SAT é obrigatória!\r\nCaso não seja de seu interesse gerar um "
                       "CFe-SAT automáticamento vá em Utilitários > Config > Frente de Caixa > Aba Caixa e em "
                       "Documento Fiscal (acesso rápido) deixe o campo em BRANCO. \r\nDeseja configurar o CFe-SAT"),
        Empresa);
  // With no product code the check ends here, approved: the issuer and the settings file are not
  // examined either.
  if (Codigo.trimmed().isEmpty()) return true;
  // The indices used on p follow the column order of this select: 0 ncm, 1 natureza, 2 tributaria,
  // 3 cofcst, 4 piscst. A new column belongs at the end. value() gives an empty text past the end
  // of the list, so an empty row is reported as a missing code instead of failing.
  const QStringList p = kvschema::Linha(
      c.Rede, QStringLiteral("select ncm,natureza,tributaria,cofcst,piscst from estoque where empresa=%1 and "
                             "codigo=%2")
                  .arg(q(Empresa), q(Codigo)));
  const QString ncm = p.value(0).trimmed(), natureza = p.value(1).trimmed(), tributaria = p.value(2).trimmed();
  const QString falta = QStringLiteral(
      ", para emissão do CFe-SAT e necessário o código %1 preenchido no cadastro do item. Vá na tabela "
      "de Estoque localize o item de código [%2] e faça o seu preenchimento na aba fiscal ou utilize "
      "um que tenha um código %1 preenchido!");
  // The order of the table is the order of complaint, one per attempt: a product without Pis and
  // NCM codes is told about Pis first, and about NCM only after that is filled in.
  const struct {
    QString valor, nome;
  } codigos[] = {{p.value(3).trimmed(), QStringLiteral("tributário do Cofins")},
                 {p.value(4).trimmed(), QStringLiteral("tributário do Pis")},
                 {ncm, QStringLiteral("NCM")},
                 {tributaria, QStringLiteral("tributário")}};
  for (const auto& codigo : codigos)
    if (codigo.valor.isEmpty()) {
      // The two-argument arg replaces both markers in one pass, so a "%1" inside the product code
      // would stay as typed. The name fills both places where %1 stands.
      mensagemProntidaoSat(c, falta.arg(codigo.nome, Codigo));
      return false;
    }
  const QString padrao = c.CfopPadrao.trimmed();
  // One of the two is enough: a blank natureza passes when the default is 5102.
  if (natureza.isEmpty() && padrao.isEmpty()) {
    mensagemProntidaoSat(
        c,
        QStringLiteral(", para emissão do CFe-SAT e necessário que seja definado a natureza da operação no cadastro "
                       "do item ou definida uma padrão em Utilitários > Config > Nota Fiscal eletrônica e Consumidor "
                       "Nota fiscal consumidor e defina um código no campo CFOP padrão de venda.\r\nCaso queira ser "
                       "mais específico va no cadastro de estoque e localize o código [%1] e na aba fiscale defina no "
                       "campo de Natureza!")
            .arg(Codigo));
    return false;
  }
  if (cfopDeEntradaSat(natureza)) {
    mensagemProntidaoSat(c, QStringLiteral(", a natureza de operação escolhida para o item de código [%1] foi definida "
                                           "errada [%2], \r\no código para venda deve começar com 5, 6 ou 7!\r\nVá no "
                                           "cadastro de etoque localize o ítem e na aba fiscal faça a alteração!")
                                .arg(Codigo, natureza));
    return false;
  }
  // The default is tested even when the item has its own natureza: an item with 5102 is still
  // refused while the default is 1102.
  if (cfopDeEntradaSat(padrao)) {
    mensagemProntidaoSat(c, QStringLiteral(", a natureza de operação padrão escolhida na configuração foi definida "
                                           "errada [%1], \r\no código para venda deve começar com 5, 6 ou 7!\r\nVá em "
                                           "Utilitários > Config > Nota Fiscal eletrônica e Consumidor Nota fiscal "
                                           "consumidor e defina um código no campo CFOP padrão de venda correta.")
                                .arg(padrao));
    return false;
  }
  const EmitenteSat e = LeEmitenteSat(c.Rede, Empresa);
  // The two fields are judged only when an issuer was found; otherwise the check goes on to the
  // settings.
  if (e.Achado) {
    QString lista;
    if (e.Uf.isEmpty()) acrescentaSat(lista, QStringLiteral("uf"));
    if (e.Cnpj.trimmed().isEmpty()) acrescentaSat(lista, QStringLiteral("cnpj"));
    if (!lista.isEmpty()) {
      mensagemProntidaoSat(c, QStringLiteral(", para continuar falta preencher o(s) seguinte(s) compo(s): ") + lista);
      return false;
    }
  }
  // Loaded anew on each check, so what the panel has saved counts for the next item without a
  // restart.
  TKvIniMemoria ini;
  ini.LeArquivo(ArquivoConfiguracaoSat());
  const QString sat = QStringLiteral("SAT");
  QString lista;
  // The default of 0 makes an absent key count as not filled in. From here on the problems are
  // gathered, so that one message shows them together.
  if (ini.ReadInteger(sat, QStringLiteral("Modelo"), 0) <= 0) acrescentaSat(lista, QStringLiteral("modelo do SAT"));
  if (ini.ReadString(sat, QStringLiteral("ArqLog"), QString()).isEmpty())
    acrescentaSat(lista, QStringLiteral("nome do arquivo de LOG"));
  if (ini.ReadString(sat, QStringLiteral("NomeDLL"), QString()).isEmpty())
    acrescentaSat(lista, QStringLiteral("nome e caminho da DLL SAT"));
  if (ini.ReadString(sat, QStringLiteral("CodigoAtivacao"), QString()).isEmpty())
    acrescentaSat(lista, QStringLiteral("código de ativação"));
  if (ini.ReadInteger(sat, QStringLiteral("NumeroCaixa"), 0) <= 0)
    acrescentaSat(lista, QStringLiteral("número do caixa"));
  // Read from the section named after the company, not from "SAT". 0 or an absent key means
  // Simples.
  const bool normal = ini.ReadInteger(Empresa, QStringLiteral("RegTributario"), 0) != 0;
  // The length of the product's tax code tells its regime: four characters for Simples, three for
  // normal. "0102" is refused when RegTributario is 1 and accepted when it is 0; "060" the other
  // way round. Other lengths raise nothing. The text starts on a line of its own, so it needs no
  // comma after earlier entries, and lista.isEmpty() is evaluated before the append.
  if (normal && tributaria.size() == 4)
    lista += QStringLiteral("\r\n código tributário[") + tributaria +
             (lista.isEmpty() ? QStringLiteral("] no cadastro do item é para Regime Simples porém no SAT está "
                                               "configurado para Normal")
                              : QStringLiteral("] no cadastro do item é Regime Simples porém no SAT está configurado "
                                               "para Normal"));
  else if (!normal && tributaria.size() == 3)
    lista += QStringLiteral("\r\n código tributário[") + tributaria +
             QStringLiteral("] no cadastro do item é normal porém no SAT está configurado para Simples nacional");
  if (!lista.isEmpty()) {
    mensagemProntidaoSat(c, QStringLiteral(", para continuar é necessário terminar a configuração do SAT: ") + lista);
    return false;
  }
  return true;
}

}  // namespace
