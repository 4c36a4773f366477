/*
 * Declares a program-wide variable per setting from four X-macro lists, one per C++ type: QString,
 * int, double and bool. A list takes the name of a macro as X and applies it to its entries: here
 * with macros that write extern declarations, in the .cpp with macros that write definitions. A
 * setting is therefore added, renamed or removed by editing one entry. The lists stay defined
 * after the include because the .cpp expands them again, while the four declaring macros are
 * dropped. The variables are plain globals with no lock or change notice: a reader gets whatever
 * the last assignment left.
 */
#pragma once
// The settings of the shop as program-wide values: the settings loaders
// (app/FrmVariaveisConfiguracao.h) copy the settings rows and on/off options into
// them at login and after the global settings screen; between loads the program
// reads these values, not the settings tables.
//
// Each value is named exactly as the column or option key it comes from (the flag
// EstoqueNegativo holds option EstoqueNegativo, the text NomePrecoVenda column
// NomePrecoVenda of configgeral). Options whose keys differ only in case are one
// value (ExibirPrecoCusto holds exibirprecocusto). Some settings have older homes:
// option testeinternetligada is TesteInternetLigado and numeracaomultiempresa
// NumeracaoMultiEmpresa (app/core/FrmVariaveis.h), column EmpresaLocal is
// EmpresaLocal there too. Texts start empty, numbers 0 and flags false until the
// first load.
#include <QString>

// Texts.
#define KV_CONFIGURACAO_TEXTOS(X)                                                                                     \
  /* This workstation's settings row. */                                                                              \
  X(smsqtcaracter)                                                                                                    \
  X(UltimoBackup)                                                                                                     \
  X(BackupProgramado)                                                                                                 \
  X(TextoBackupProgramado) X(TipoTef) X(ConcentradorModelo) X(TipoPrecoAplicar) X(FormaPagamentoValeTroco)            \
      X(leitorporta) X(PortaBalanca) X(ImpressoraPadraoLocal) X(ImpressoraNotaConsumidor)                             \
          X(ImpressoraPadraoPreContaRede) X(precontapapel) X(ImpressoraPadraoPreConta) X(FormaPagamentoAssinatura)    \
              X(titulocaixa) X(titulobalcao) X(modelodocfiscalcx) X(FormaPagamentoComprovante) X(CodigoFilizola)      \
                  X(CodigoToledo) X(codigopesagemautomatico) X(Balanca) X(EstadoIbptax) X(CaixaPapel) X(BalcaoPapel)  \
                      X(EnviarCaixaPapel) X(CaixaForma2) X(CaixaForma3) X(CaixaForma4) X(MatrizFTP) X(FilialFTP)      \
                          X(EnderecoFTP) X(UsuarioFTP) X(SenhaFTP) X(FormaPagamentoTroca) X(CaixaPapelOrdemServico)   \
                              X(descricaoobjpagtocaixa) /* The file accounts of the organizer, the customers and the  \
                                                           finance (configcalimo). */                                 \
      X(FtpEndereco) X(FtpPasta) X(FtpUsuario) X(FTPSenha) X(FtpEnderecoCliente) X(FtpPastaCliente)                   \
          X(FtpUsuarioCliente) X(FTPSenhaCliente) X(FtpEnderecoFinanceiro) X(FtpPastaFinanceiro)                      \
              X(FtpUsuarioFinanceiro) X(FTPSenhaFinanceiro) /* Reset at every load. */                                \
      X(FormatoData) X(FormatoValor) X(EscalaEtiqueta) X(ClienteLiberado) X(EnviadoContas)                            \
          X(TipoBackup) /* The network-wide settings row (configgeral). */                                            \
      X(microbackuprede) X(pais) X(atividadenfeipibaseicms) X(metodoaproximacao) X(ImpressaoPadraoMovimento)          \
          X(titulovendedor) X(metodocustomedio) X(modeloNfe) X(CaixaCfopNfcecab) X(TipoClinica) X(CnpjEmpresa)        \
              X(CidadeEmpresa) X(UnidadeInteira) X(TipoOrdenacao) X(TipoImpressao) X(TipoConversao) X(FormulaCalculo) \
                  X(FormulaCalculoPro) X(FormulaCalculoProRev) X(ServicoMemo) X(PedidoMemo) X(OrcamentoMemo)          \
                      X(PrePedidoMemo) X(VendaClientePadrao) X(VendaMemo) X(AtividadeBloqueio) X(TituloVenda)         \
                          X(TiTuloCompra) X(TiTuloGrade1) X(TiTuloGrade2) X(TituloOrcamento) X(TituloEntInterna)      \
                              X(TituloPedido) X(TituloSaiInterna) X(TituloDevCliente) X(TituloDevFornecedor)          \
                                  X(TituloOrdemServico) X(IssPadrao) X(VidaExibirTipoCliente) X(NomeExtra1)           \
                                      X(NomeExtra2) X(NomeExtra3) X(NomeMovimentoExtra1) X(NomeMovimentoExtra2)       \
                                          X(NomeMovimentoExtra3) X(NomePrecoVenda) X(NomePrecoPromocao)               \
                                              X(NomePrecoRevenda)                                                     \
                                                  X(NomePrecoPromocaoRevenda) /* configcalimo and configveltrane. */  \
      X(formapagamentofidelidade) X(CartaoPrincipal) X(CartaoSecundario) X(AngolaNif) X(ClienteExtra1)                \
          X(ClienteExtra2) X(VendaCustoPrincipal) X(VendaCustoSecundario) X(VendaFormaPagamento) X(VendaContaCliente) \
              X(CompraCustoPrincipal) X(CompraCustoSecundario) X(CompraFormaPagamento) X(CompraContaCliente)          \
                  X(CompraVendedor) X(VendaVendedor) X(Parcela1) X(Parcela2) X(Parcela3) X(Parcela4) X(Parcela5)      \
                      X(Parcela6) X(Parcela7)

// Whole numbers.
#define KV_CONFIGURACAO_INTEIROS(X) \
  X(viatef)                         \
  X(DuracaoTelaInatividade)         \
  X(BalancaBaudrate)                \
  X(DiasReservaCancelar) X(DescartarDigitos) X(DiasAtrasoBloqueio) X(gourmetqtdelinhastopo) X(gourmetqtdelinhasRodape)

// Numbers with decimals.
#define KV_CONFIGURACAO_DECIMAIS(X) \
  X(percentualdevolucaoconsignacao) \
  X(PercentualMenorPreco) X(DescontoMaximo) X(lucrominimovenda) X(MultaAtraso) X(JurosMora) X(ValorDolar) \
      X(caixatrococonfirmar) X(caixaqtdeconfirmar)

// Flags: on/off options of the network and of this workstation, rights of the
// logged user, and facts about the tables.
#define KV_CONFIGURACAO_FLAGS(X)                                                                                       \
  X(tefcabecalhovia)                                                                                                   \
  X(UsoTouchScreen)                                                                                                    \
  X(obrigatoriolancarserial)                                                                                           \
  X(recebermensagemexisteboleto) X(movimentoimprimaloteproduto) X(caixacodbalancapeso)                                 \
      X(vendanotasimplesnaoimprimetroca) X(TrocoRelogio) X(emailenviarpdf) X(estoquealterarsaldo)                      \
          X(emitircfesatfinalvenda) X(nfceimpitemumalinha) X(emitirnfcefinalvenda) X(PagamentoPrecoPercentual)         \
              X(displaytorregertec) X(ComissaoProduto) X(ImprimeAmarelo) X(backupautomatico) /* Area "fiscal". */      \
      X(sefaznt005) X(nfeexibirvendedorobs) X(nfeexigepiscofins) X(cfopobrigatorionositens) X(nfeexibirseriaisitens)   \
          X(nfceexibiritens) /* Area "todos". */                                                                       \
      X(notafiscalpaulista) X(movpermitevalorzerado) X(VendaMudaVendaPaga) X(baixausarvalorprevisto)                   \
          X(financeirohistoricoincremental) X(vidasenhacredito) X(AlertaSaldoNegativo) X(ExibirPrecoCusto) X(TemGrade) \
              X(poyntativo) X(xmlatualizencm) X(clientepermitecpfigual) X(clientepermitecnpjigual)                     \
                  X(atualizarformapagcliente) X(tefimpressoraguilhotina) X(estoquesugerircodigo)                       \
                      X(estoquenaoalterarcodigo) /* Area "caixa". */                                                   \
      X(cxexibirformasdinheiro) X(caixacapturaalteradesconto) X(convorcsemapagar) X(BalcaoAlterarPreco)                \
          X(caixaalterarpreco) X(ExisteFotoProduto) X(GavetaNaoFiscal) /* Area "cliente". */                           \
      X(ClienteCpfObriga) X(ClienteCnpjObriga) X(ClienteEnderecoObriga) X(clientecodigoobriga) X(ClienteBairroObriga)  \
          X(clientehoratecnicaobriga) X(SugiraCodigoCliente) X(clienteemailigual) X(paisvidatitular)                   \
              X(buscacnpjcliente) X(ClientePaisObriga) X(clientevendedorobriga) X(clientecidadeobriga)                 \
                  X(clienteestadoobriga) X(clienteindicacaoobriga) X(clienteorigemindicacaoobriga)                     \
                      X(clienteatividadeobriga) X(clienterazaosocialobriga) X(clientecepobriga)                        \
                          X(clienteinscricaoestadualobriga) X(clienteinscricaomunicipalobriga) X(                      \
                              clientetelefoneresidencialobriga) X(clientetelefonecomercialobriga) X(ClipotemailObriga) \
                              X(clienteemailobriga) X(clientealertaemail) X(clienteconvenioobriga)                     \
                                  X(clientedoutorobriga) X(petracaobriga) X(petchipobriga) X(petpedigreeobriga)        \
                                      X(petespecieobriga) X(petfotoobriga) X(petnascimentoobriga) X(petpelagemobriga)  \
                                          X(clienteformapagobriga) X(clientecelularobriga) X(clientewhatsappobriga)    \
                                              X(clientecelularcobrancaobriga) X(clientetelefonecobrancaobriga)         \
                                                  X(clienteemailcobrancalobriga) /* The network-wide settings. */      \
      X(osalterarinicioservico) X(osalterarfimservico) X(nfenaotottribvenda) X(nfenaotottribdevolucaofornec)           \
          X(nfceenviarcodfornecedor) X(petcomissionadoexige) X(Petitemfornecedor) X(estoquenegativoorcamento) X(       \
              fracaopizza) X(MaiorValorPizza) X(naovendepizza) X(estoqueexcluirreferencia)                             \
              X(brisvelfichatecnicabaixaconstante) X(cfopobrigatorio) X(producaoalteracustoestoque) X(                 \
                  gourmetcustoautomatico) X(TemSerie) X(PrincipalObrigaR) X(SecundarioObrigaR) X(ClienteObrigatorioR)  \
                  X(NumeroChequeObrigatorioR) X(DocumentoObrigatorioR) X(DataDocumentoObrigatorioR) X(                 \
                      HistoricoObrigatorioR) X(FormaObrigatorioR) X(ContaObrigatorioR) X(clienteobrigatoriop)          \
                      X(numerochequeobrigatoriop) X(documentoobrigatoriop) X(datadocumentoobrigatoriop) X(             \
                          historicoobrigatoriop) X(formaobrigatoriop) X(contaobrigatoriop) X(principalobrigap)         \
                          X(secundarioobrigap) X(ExibirSaldo) X(ExibirFornecedor) X(ExibirPrecoRevenda) X(             \
                              ExibirPrecoPromocaoRevenda) X(CompraAlteraEstoqueFornecedor) X(movimentoexigirlote)      \
                              X(CustoMudaValor) X(confirmaexclusao) X(confirmaexclusaocomsenha) X(NumeracaoAutomatica) \
                                  X(ObrigatorioLancarDiferenca) X(mudadiautil) X(saidainternaprecocusto)               \
                                      X(saidainternaprecovenda) X(pedidoimprimeemissao) X(EstoqueGrupoObrigatorio)     \
                                          X(EstoqueSubGrupoObrigatorio) X(AbateDescontoComissao) X(ultimoprecovenda)   \
                                              X(clientevendaobrigacadastro) X(IgnoraUnidadeRelacionada)                \
                                                  X(visiveldestinatario) X(NotaFiscalCodigoBarra) X(EstoqueAvisoSaldo) \
                                                      X(EstoqueNegativo) X(estoquenegativoorcamentomovimento)          \
                                                          X(contacorrenteviculada) X(UsoNaturezaProduto)               \
                                                              X(EstoqueAvisoAbaixoMinimo) X(metodocalculocustomedio)   \
                                                                  X(referenciarodape) X(EstoqueIcmsSubstituicao)       \
                                                                      X(compramudavalor) X(VisivelPrecoVenda)          \
                                                                          X(VisivelPrecoCompra) X(VisivelPrecoCusto)   \
                                                                              X(VisivelPrecoRevenda)                   \
                                                                                  X(VisivelPrecoPromocao)              \
                                                                                      X(VisivelPrecoPromocaoRevenda)

// Turns X(UltimoBackup) into "extern QString UltimoBackup;". The semicolon belongs to the macro
// because the lists separate their entries with blanks alone; without it the declarations would
// run into each other. An entry becomes an identifier as it stands, so it must be a valid C++ name
// that nothing else at global scope uses, and readers must spell it with the same case: FTPSenha
// and SenhaFTP are two variables, and "ftpsenha" names neither. Code that needs a number from a
// text entry converts it itself and has to settle what an empty text means, since that is the
// value before the first load.
#define KV_DECLARA_TEXTO(nome) extern QString nome;
// Turns X(viatef) into "extern int viatef;". With extern the header only announces the variable,
// so the source files that include it share the one viatef of the .cpp; without it each of them
// would define its own and the link would stop on duplicate symbols. The list an entry stands in
// decides its type: moving one here from the texts changes it for loaders and readers alike, and
// the files that include this header must be rebuilt together. An int has no "not set" state: 0 is
// both the value before the first load and a stored 0, and a reader cannot tell them apart.
#define KV_DECLARA_INTEIRO(nome) extern int nome;
// Turns X(JurosMora) into "extern double JurosMora;". A double holds most decimal fractions only
// approximately (0.1 + 0.2 does not equal 0.3), so a comparison for equality or a long sum over
// these values needs rounding. The sale in progress keeps its amounts as Currency
// (app/core/FrmVariaveis_Venda.h), so a limit from this list that is compared with such an amount
// crosses between two types. ValorDolar has to stay in this list: DolarDia is a double& bound to
// it, and a double& cannot bind to an int or a QString, so moving the entry would break the build
// of the .cpp.
#define KV_DECLARA_DECIMAL(nome) extern double nome;
// Turns X(TemGrade) into "extern bool TemGrade;". A flag has no third state, so before the first
// load it reads like an option switched off. Names must be unique across the four lists, as they
// share the global scope: a name in two lists gets two types and fails wherever this header is
// included, while one repeated within a list passes here, since repeating an extern declaration is
// legal, and fails in the .cpp as a second definition. Near twins are separate flags:
// ClienteObrigatorioR and clienteobrigatoriop differ in their last letter as well as in case, so a
// slip between them still compiles.
#define KV_DECLARA_FLAG(nome) extern bool nome;
// The macro is handed over by name, without parentheses, so it is not expanded until the list
// applies it: KV_CONFIGURACAO_TEXTOS(KV_DECLARA_TEXTO) gives KV_DECLARA_TEXTO(smsqtcaracter), then
// "extern QString smsqtcaracter;", and so on. No semicolon follows the call because the last entry
// brings its own. The #undef lines must come after the four calls, or the names would be left
// unexpanded. A list is one logical line joined by backslashes: a line added inside it needs its
// trailing backslash, and notes between entries must be block comments, since "//" would swallow
// the rest of the list.
KV_CONFIGURACAO_TEXTOS(KV_DECLARA_TEXTO)
KV_CONFIGURACAO_INTEIROS(KV_DECLARA_INTEIRO)
KV_CONFIGURACAO_DECIMAIS(KV_DECLARA_DECIMAL)
KV_CONFIGURACAO_FLAGS(KV_DECLARA_FLAG)
#undef KV_DECLARA_TEXTO
#undef KV_DECLARA_INTEIRO
#undef KV_DECLARA_DECIMAL
#undef KV_DECLARA_FLAG

// The dollar rate of the day, kept by the global settings load (also ValorDolar).
extern double& DolarDia;
