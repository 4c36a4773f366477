/*
 * Replaces a long list of program globals for the life of one object, through guards that hold the
 * earlier values. The constructor does all the work: the inverte overloads derive a differing
 * value from the current one and hand it to guarda, which installs it and keeps the guard. The two
 * images, the company and the user have guards in members of their own. No destructor is written,
 * so putting things back rests on those members ending with the object. Tests can then assign the
 * same globals freely, since the values from before are already held.
 */
#pragma once
// The program's own values set the other way round from the till's session: every
// setting the session carries (ConfiguracaoCaixa) flipped, marked or moved, the
// workstation's options and the user's rights replaced, another look (colours,
// logo, module key), another workstation address, number, work table, company and
// user logged. A test that makes its session first and then
// holds this shows that what it drives reads the session only: a routine that still
// reached for the program would print, post or decide differently. Everything is
// put back when the value ends.
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "app/core/FrmVariaveis_Venda.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvDireitosTeste.h"

namespace kvtest {

// Hold it as a named local: a temporary would end, and undo everything, at the end of its own
// statement. A global not listed here needs its own guard in the test that changes it, as the
// receipt tests do with IndiceImpressoraEscolhida.
class ProgramaAoContrario {
public:
  ProgramaAoContrario() {
    // List each global once. A second flip of a bool would bring back its starting value, and the
    // test would no longer tell program from session.
    inverte(caixavendasemserial);
    inverte(TemSerie);
    inverte(UsaUnidadeRelacionada);
    inverte(PagamentoPrecoPercentual);
    inverte(emitirnfcefinalvenda);
    inverte(estoqueexcluirreferencia);
    inverte(EstoqueNegativo);
    inverte(estoquenegativoorcamento);
    inverte(AlertaSaldoNegativo);
    inverte(DolarDia);
    inverte(Balanca);
    inverte(PortaBalanca);
    inverte(BalancaBaudrate);
    inverte(CodigoFilizola);
    inverte(CodigoToledo);
    inverte(codigopesagemautomatico);
    inverte(caixacodbalancapeso);
    inverte(metodoaproximacao);
    inverte(titulovendedor);
    // The marked text need not be a usable setting: "BOBINA" becomes "<BOBINA>", which is none of
    // the type names the receipt tests print.
    inverte(CaixaPapel);
    inverte(CaixaPapelOrdemServico);
    inverte(TipoTef);
    inverte(emitircfesatfinalvenda);
    inverte(notafiscalpaulista);
    inverte(GavetaNaoFiscal);
    inverte(FormaPagamentoComprovante);
    inverte(SimboloMoeda);
    inverte(LinhaEmpresa1);
    inverte(LinhaEmpresa2);
    inverte(LinhaEmpresa3);
    inverte(titulocaixa);
    inverte(vendanotasimplesnaoimprimetroca);
    inverte(ComissaoProduto);
    inverte(convorcsemapagar);
    inverte(VendaCustoPrincipal);
    inverte(VendaCustoSecundario);
    inverte(VendaContaCliente);
    inverte(VendaFormaPagamento);
    inverte(CartaoPrincipal);
    inverte(CartaoSecundario);
    inverte(DescontoMaximo);
    inverte(lucrominimovenda);
    inverte(caixatrococonfirmar);
    inverte(caixaqtdeconfirmar);
    inverte(Parcela1);
    inverte(Parcela2);
    inverte(Parcela3);
    inverte(Parcela4);
    inverte(Parcela5);
    inverte(Parcela6);
    inverte(Parcela7);
    inverte(NomePrecoVenda);
    inverte(NomePrecoPromocao);
    inverte(NomePrecoRevenda);
    inverte(NomePrecoPromocaoRevenda);
    inverte(CaixaForma2);
    inverte(CaixaForma3);
    inverte(CaixaForma4);
    inverte(ImpressoraNotaConsumidor);
    inverte(ImpressoraPadraoLocal);
    inverte(BalcaoPapel);
    inverte(titulobalcao);
    inverte(EnviarCaixaPapel);
    inverte(FormaPagamentoAssinatura);
    inverte(VendaMemo);
    inverte(gourmetqtdelinhastopo);
    inverte(gourmetqtdelinhasRodape);
    inverte(FormaPagamentoTroca);
    inverte(formapagamentofidelidade);
    inverte(CaixaCfopNfcecab);
    inverte(cxexibirformasdinheiro);
    inverte(atualizarformapagcliente);
    inverte(contacorrenteviculada);
    inverte(mudadiautil);
    inverte(modelodocfiscalcx);
    inverte(UnidadeInteira);
    inverte(pais);
    inverte(nfeexigepiscofins);
    inverte(poyntativo);
    inverte(NumeracaoMultiEmpresa);
    inverte(EstadoEmpresa);
    inverte(TipoPrecoAplicar);
    inverte(EstadoIbptax);
    inverte(atividadenfeipibaseicms);
    inverte(nfeexibirvendedorobs);
    inverte(nfceexibiritens);
    inverte(nfceimpitemumalinha);
    inverte(cfopobrigatorionositens);
    inverte(nfceenviarcodfornecedor);
    inverte(nfeexibirseriaisitens);
    inverte(brisvelfichatecnicabaixaconstante);
    inverte(TrocoRelogio);
    inverte(viatef);
    inverte(tefcabecalhovia);
    inverte(tefimpressoraguilhotina);
    // What the counter still keeps program-wide of the sale in progress.
    inverte(ColunaPrecoAtual);
    inverte(FormaPagamentoCliente);
    inverte(LimiteCreditoCliente);
    inverte(CreditoDisponivelCliente);
    // Another workstation's options, the legal-name box the other way round.
    QStringList locais{QStringLiteral("outra-estacao")};
    // Must read the list before the next guarda replaces it. If the program has the option, in
    // upper or lower case, the new list lacks it; if not, the new list gains it.
    if (!Variaveis->ListaConfigLocal.contains(QStringLiteral("imprimerazaosocial"), Qt::CaseInsensitive))
      locais << QStringLiteral("imprimerazaosocial");
    guarda(Variaveis->ListaConfigLocal, locais);
    guarda(kvtest::DireitosDoLogado(), QStringList{QStringLiteral("outro-usuario")});
    // The mask keeps the complement within 24 bits: 0x112233 becomes 0xEEDDCC. Every one of those
    // bits changes, so the new colour cannot equal the old one.
    guarda(Variaveis->CorSolida,
           TVariaveis::TCorPainel{~Variaveis->CorSolida.Color & 0xFFFFFF, ~Variaveis->CorSolida.FontColor & 0xFFFFFF});
    guarda(Variaveis->CorLetraDegradee, TVariaveis::TCorPainel{~Variaveis->CorLetraDegradee.Color & 0xFFFFFF,
                                                               ~Variaveis->CorLetraDegradee.FontColor & 0xFFFFFF});
    QImage logo(4, 4, QImage::Format_RGB32);
    // A QImage made from a size starts with undefined pixels, so it is filled before being
    // assigned.
    logo.fill(Qt::magenta);
    // The guard comes before Assign, so that it holds the earlier picture and not the magenta one.
    logo_ = std::make_unique<GuardaGlobal>(Variaveis->LogoEmpresa);
    Variaveis->LogoEmpresa.Assign(logo);
    degradee_ = std::make_unique<GuardaGlobal>(Variaveis->DegradeePadrao);
    Variaveis->DegradeePadrao.Assign(logo);
    // From here the values are fixed, not derived, so they differ only while the program does not
    // already hold the same text.
    guarda(ChaveModulo, QStringLiteral("outro-modulo"));
    guarda(IpDesteMicro, QStringLiteral("10.9.9.9"));
    guarda(NumeroMaquina, QStringLiteral("zz"));
    // Ends in the same "zz" as the workstation number above. Only the name is set; no such table
    // is created here.
    guarda(TabelaBalcaoMaquina, QStringLiteral("cfbalcaozz"));
    empresa_ = std::make_unique<GuardaEmpresa>(QStringLiteral("OUTRA EMPRESA"));
    login_ = std::make_unique<GuardaLogin>(QStringLiteral("Outro"));
  }

private:
  template <typename T, typename U>
  void guarda(T& global, U&& valor) {
    // One GuardaGlobal class serves every value type, so a single list can hold them all. Growing
    // the vector moves only the pointers, and no guard ends early.
    guardas_.push_back(std::make_unique<GuardaGlobal>(global, std::forward<U>(valor)));
  }
  // These overloads take non-const references, so a global must have exactly one of the four
  // types; another type needs its own overload or the call does not compile.
  void inverte(bool& v) { guarda(v, !v); }
  // An empty text becomes "<>", so it changes too.
  void inverte(QString& v) { guarda(v, QStringLiteral("<") + v + QStringLiteral(">")); }
  void inverte(double& v) { guarda(v, v + 7); }
  // The step keeps zero from staying zero: 0 becomes 3, and 48 becomes 51.
  void inverte(int& v) { guarda(v, v + 3); }

  // Members end in reverse order of declaration: user, company, the two images, then this list,
  // whose guards were the first to be taken.
  std::vector<std::unique_ptr<GuardaGlobal>> guardas_;
  std::unique_ptr<GuardaGlobal> logo_, degradee_;
  std::unique_ptr<GuardaEmpresa> empresa_;
  std::unique_ptr<GuardaLogin> login_;
};

}  // namespace kvtest
