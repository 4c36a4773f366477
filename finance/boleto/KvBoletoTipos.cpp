/*
 * Answers three questions about an occurrence kind from its ordinal alone: what it is called,
 * whether it means that a title was paid, and whether only a part was paid. The name comes from a
 * constant table indexed by the ordinal, while the two payment tests compare the kind with fixed
 * lists. No function keeps state, so they can be called in any order. The table is positional and
 * must change together with the enumeration in the header; the payment tests refer to the kinds by
 * name and so follow a renumbering once recompiled.
 */
#include "finance/boleto/KvBoletoTipos.h"

namespace kvboleto {

namespace {

// The name of each occurrence kind, by ordinal (generated from the enumeration).
const char* const kNomesTiposOcorrencia[QtdTiposOcorrencia] = {
    "toRemessaRegistrar", "toRemessaBaixar", "toRemessaDebitarEmConta",
    "toRemessaConcederAbatimento", "toRemessaCancelarAbatimento", "toRemessaConcederDesconto",
    "toRemessaCancelarDesconto", "toRemessaAlterarVencimento",
    "toRemessaAlterarVencimentoSustarProtesto", "toRemessaProtestar", "toRemessaSustarProtesto",
    "toRemessaCancelarInstrucaoProtestoBaixa", "toRemessaCancelarInstrucaoProtesto",
    "toRemessaDispensarJuros", "toRemessaAlterarNomeEnderecoSacado",
    "toRemessaAlterarNumeroControle", "toRemessaOutrasOcorrencias",
    "toRemessaAlterarControleParticipante", "toRemessaAlterarSeuNumero",
    "toRemessaTransfCessaoCreditoIDProd10", "toRemessaTransferenciaCarteira",
    "toRemessaDevTransferenciaCarteira", "toRemessaDesagendarDebitoAutomatico",
    "toRemessaAcertarRateioCredito", "toRemessaCancelarRateioCredito",
    "toRemessaAlterarUsoEmpresa", "toRemessaNaoProtestar", "toRemessaProtestoFinsFalimentares",
    "toRemessaBaixaPorPagtoDiretoCedente", "toRemessaCancelarInstrucao",
    "toRemessaAlterarVencSustarProtesto", "toRemessaCedenteDiscordaSacado",
    "toRemessaCedenteSolicitaDispensaJuros", "toRemessaOutrasAlteracoes",
    "toRemessaAlterarModalidade", "toRemessaAlterarExclusivoCliente",
    "toRemessaNaoCobrarJurosMora", "toRemessaCobrarJurosMora", "toRemessaAlterarValorTitulo",
    "toRemessaExcluirSacadorAvalista", "toRemessaAlterarNumeroDiasProtesto",
    "toRemessaAlterarPrazoProtesto", "toRemessaAlterarPrazoDevolucao",
    "toRemessaAlterarOutrosDados", "toRemessaAlterarDadosEmissaoBloqueto",
    "toRemessaAlterarProtestoDevolucao", "toRemessaAlterarDevolucaoProtesto",
    "toRemessaNegativacaoSerasa", "toRemessaExcluirNegativacaoSerasa",
    "toRemessaAlterarJurosEMora", "toRemessaAlterarValorPercentualMulta",
    "toRemessaDispensarCobrancaDeMulta", "toRemessaAlterarValorDataDeDesconto",
    "toRemessaNaoConcederDesconto", "toRemessaAlterarValorDeAbatimento",
    "toRemessaAlterarPrazoLimiteDeRecebimento", "toRemessaDispensarPrazoLimiteDeRecebimento",
    "toRemessaAlterarNumeroDoTituloDoBeneficiario", "toRemessaAlterarDadosPagador",
    "toRemessaAlterarDadosSacadorAvalista", "toRemessaRecusaAlegacaoDoPagador",
    "toRemessaAlterarDadosRateioDeCredito", "toRemessaPedidoDeCancelamentoDadosDoRateioDeCredito",
    "toRemessaPedidoDeDesagendamentoDoDebitoAutomatico", "toRemessaAlterarEspecieDeTitulo",
    "toRemessaContratoDeCobranca", "toRemessaNegativacaoSemProtesto",
    "toRemessaBaixaTituloNegativadoSemProtesto", "toRemessaAlterarValorMinimo",
    "toRemessaAlterarValorMaximo", "toRemessaExcluirNegativacaoSerasaEBaixar",
    "toRemessaPedidoDeNegativacao", "toRemessaExcluirNegativacaoEBaixar",
    "toRemessaExcluirNegativacaoEManterEmCarteira", "toRemessaSustarProtestoEBaixar",
    "toRemessaSustarProtestoEManterEmCarteira", "toRemessaResusaAlegacaoDoSacado",
    "toRemessaProtestarAutomaticamente", "toRemessaAlteracaoDeStatusDesconto",
    "toRetornoAbatimentoCancelado", "toRetornoAbatimentoConcedido",
    "toRetornoAcertoControleParticipante", "toRetornoAcertoDadosRateioCredito",
    "toRetornoAcertoDepositaria", "toRetornoAguardandoAutorizacaoProtestoEdital",
    "toRetornoAlegacaoDoSacado", "toRetornoAlteracaoDadosBaixa",
    "toRetornoAlteracaoDadosNovaEntrada", "toRetornoAlteracaoDadosRejeitados",
    "toRetornoAlteracaoDataEmissao", "toRetornoAlteracaoEspecie", "toRetornoAlteracaoInstrucao",
    "toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada",
    "toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada",
    "toRetornoAlteracaoOutrosDadosRejeitada", "toRetornoAlteracaoReemissaoBloquetoConfirmada",
    "toRetornoAlteracaoSeuNumero", "toRetornoAlteracaoUsoCedente", "toRetornoAlterarDataDesconto",
    "toRetornoAlterarPrazoLimiteRecebimento", "toRetornoAlterarSacadorAvalista",
    "toRetornoBaixaAutomatica", "toRetornoBaixaCreditoCCAtravesSispag",
    "toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp", "toRetornoBaixado",
    "toRetornoBaixadoFrancoPagamento", "toRetornoBaixadoInstAgencia",
    "toRetornoBaixadoPorDevolucao", "toRetornoBaixadoViaArquivo", "toRetornoBaixaLiquidadoEdital",
    "toRetornoBaixaManualConfirmada", "toRetornoBaixaOuLiquidacaoEstornada",
    "toRetornoBaixaPorProtesto", "toRetornoBaixaPorTerSidoLiquidado", "toRetornoBaixaRejeitada",
    "toRetornoBaixaSimples", "toRetornoBaixaSolicitada",
    "toRetornoBaixaTituloNegativadoSemProtesto", "toRetornoBaixaTransferenciaParaDesconto",
    "toRetornoCancelamentoDadosRateio", "toRetornoChequeCompensado", "toRetornoChequeDevolvido",
    "toRetornoChequePendenteCompensacao", "toRetornoCobrancaContratual",
    "toRetornoCobrancaCreditar", "toRetornoComandoRecusado",
    "toRetornoConfCancelamentoNegativacaoExpressaTarifa",
    "toRetornoConfEntradaNegativacaoExpressaTarifa",
    "toRetornoConfExclusaoEntradaNegativacaoExpressaPorLiquidacaoTarifa",
    "toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca",
    "toRetornoConfirmacaoAlteracaoBancoSacado", "toRetornoConfirmacaoAlteracaoJurosMora",
    "toRetornoConfirmacaoEmailSMS", "toRetornoConfirmacaoEntradaCobrancaSimples",
    "toRetornoConfirmacaoExclusaoBancoSacado", "toRetornoConfirmacaoInclusaoBancoSacado",
    "toRetornoConfirmacaoPedidoExclNegativacao", "toRetornoConfirmacaoRecebPedidoNegativacao",
    "toRetornoConfirmaRecebimentoInstrucaoNaoNegativar",
    "toRetornoConfRecebimentoInstCancelamentoNegativacaoExpressa",
    "toRetornoConfRecebimentoInstEntradaNegativacaoExpressa",
    "toRetornoConfRecebimentoInstExclusaoEntradaNegativacaoExpressa", "toRetornoCustasCartorio",
    "toRetornoCustasCartorioDistribuidor", "toRetornoCustasEdital",
    "toRetornoCustasIrregularidade", "toRetornoCustasProtesto", "toRetornoCustasSustacao",
    "toRetornoCustasSustacaoJudicial", "toRetornoDadosAlterados",
    "toRetornoDebitoCustasAntecipadas", "toRetornoDebitoDiretoAutorizado",
    "toRetornoDebitoDiretoNaoAutorizado", "toRetornoDebitoEmConta",
    "toRetornoDebitoMensalTarifaAvisoMovimentacaoTitulos",
    "toRetornoDebitoMensalTarifasExtradoPosicao",
    "toRetornoDebitoMensalTarifasManutencaoTitulosVencidos",
    "toRetornoDebitoMensalTarifasOutrasInstrucoes",
    "toRetornoDebitoMensalTarifasOutrasOcorrencias", "toRetornoDebitoMensalTarifasProtestos",
    "toRetornoDebitoMensalTarifasSustacaoProtestos", "toRetornoDebitoTarifas",
    "toRetornoDesagendamentoDebitoAutomatico", "toRetornoDescontoCancelado",
    "toRetornoDescontoConcedido", "toRetornoDescontoRetificado", "toRetornoDespesaCartorio",
    "toRetornoDespesasProtesto", "toRetornoDespesasSustacaoProtesto",
    "toRetornoDevolvidoPeloCartorio", "toRetornoDispensarIndexador",
    "toRetornoDispensarPrazoLimiteRecebimento", "toRetornoEmailSMSRejeitado",
    "toRetornoEmissaoBloquetoBancoSacado", "toRetornoEncaminhadoACartorio",
    "toRetornoEnderecoSacadoAlterado", "toRetornoEntradaBorderoManual",
    "toRetornoEntradaConfirmadaRateioCredito", "toRetornoEntradaEmCartorio",
    "toRetornoEntradaRegistradaAguardandoAvaliacao", "toRetornoEntradaRejeitaCEPIrregular",
    "toRetornoEntradaRejeitadaCarne", "toRetornoEntradaTituloBancoSacadoRejeitada",
    "toRetornoEqualizacaoVendor", "toRetornoEstornoBaixaLiquidacao", "toRetornoEstornoPagamento",
    "toRetornoEstornoProtesto", "toRetornoInstrucaoCancelada",
    "toRetornoInstrucaoNegativacaoExpressaRejeitada",
    "toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente", "toRetornoInstrucaoRejeitada",
    "toRetornoIOFInvalido", "toRetornoJurosDispensados", "toRetornoLiquidado",
    "toRetornoLiquidadoAposBaixaOuNaoRegistro", "toRetornoLiquidadoEmCartorio",
    "toRetornoLiquidadoParcialmente", "toRetornoLiquidadoPorConta",
    "toRetornoLiquidadoSaldoRestante", "toRetornoLiquidadoSemRegistro",
    "toRetornoManutencaoBancoSacadoRejeitada", "toRetornoManutencaoSacadoRejeitada",
    "toRetornoManutencaoTituloVencido", "toRetornoNegativacaoExpressaInformacional",
    "toRetornoNomeSacadoAlterado", "toRetornoOcorrenciasDoSacado", "toRetornoOutrasOcorrencias",
    "toRetornoOutrasTarifasAlteracao", "toRetornoPagadorDDA", "toRetornoPrazoDevolucaoAlterado",
    "toRetornoPrazoProtestoAlterado", "toRetornoProtestado", "toRetornoProtestoImediatoFalencia",
    "toRetornoProtestoOuSustacaoEstornado", "toRetornoProtestoSustado",
    "toRetornoRecebimentoInstrucaoAlterarDados",
    "toRetornoRecebimentoInstrucaoAlterarEnderecoSacado",
    "toRetornoRecebimentoInstrucaoAlterarJuros", "toRetornoRecebimentoInstrucaoAlterarNomeSacado",
    "toRetornoRecebimentoInstrucaoAlterarTipoCobranca",
    "toRetornoRecebimentoInstrucaoAlterarValorTitulo",
    "toRetornoRecebimentoInstrucaoAlterarVencimento", "toRetornoRecebimentoInstrucaoBaixar",
    "toRetornoRecebimentoInstrucaoCancelarAbatimento",
    "toRetornoRecebimentoInstrucaoCancelarDesconto",
    "toRetornoRecebimentoInstrucaoConcederAbatimento",
    "toRetornoRecebimentoInstrucaoConcederDesconto", "toRetornoRecebimentoInstrucaoDispensarJuros",
    "toRetornoRecebimentoInstrucaoNaoProtestar", "toRetornoRecebimentoInstrucaoProtestar",
    "toRetornoRecebimentoInstrucaoSustarProtesto", "toRetornoReembolsoDevolucaoDescontoVendor",
    "toRetornoReembolsoNaoEfetuado", "toRetornoReembolsoTransferenciaDescontoVendor",
    "toRetornoRegistroConfirmado", "toRetornoRegistroRecusado", "toRetornoRelacaoDeTitulos",
    "toRetornoRemessaRejeitada", "toRetornoReservado", "toRetornoRetiradoDeCartorio",
    "toRetornoSegundaViaInstrumentoProtesto", "toRetornoSegundaViaInstrumentoProtestoCartorio",
    "toRetornoSolicitacaoImpressaoTituloConfirmada", "toRetornoSustacaoEnvioCartorio",
    "toRetornoSustadoJudicial", "toRetornoTarifaAvisoCobranca",
    "toRetornoTarifaDeManutencaoDeTitulosVencidos", "toRetornoTarifaDeRelacaoDasLiquidacoes",
    "toRetornoTarifaEmailCobrancaAtivaEletronica",
    "toRetornoTarifaEmissaoAvisoMovimentacaoTitulos", "toRetornoTarifaEmissaoBoletoEnvioDuplicata",
    "toRetornoTarifaExtratoPosicao", "toRetornoTarifaInstrucao",
    "toRetornoTarifaMensalBaixasBancosCorrespCarteira", "toRetornoTarifaMensalBaixasCarteira",
    "toRetornoTarifaMensalCancelamentoNegativacaoExpressa",
    "toRetornoTarifaMensalEmailCobrancaAtivaEletronica",
    "toRetornoTarifaMensalEmissaoBoletoEnvioDuplicata",
    "toRetornoTarifaMensalExclusaoEntradaNegativacaoExpressa",
    "toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao",
    "toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira",
    "toRetornoTarifaMensalLiquidacoesCarteira",
    "toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica",
    "toRetornoTarifaMensalRefEntradasBancosCorrespCarteira",
    "toRetornoTarifaMensalSMSCobrancaAtivaEletronica", "toRetornoTarifaOcorrencias",
    "toRetornoTarifaPorBoletoAte03EnvioCobrancaAtivaEletronica",
    "toRetornoTarifaSMSCobrancaAtivaEletronica", "toRetornoTipoCobrancaAlterado",
    "toRetornoTituloDDANaoReconhecidoPagador", "toRetornoTituloDDAReconhecidoPagador",
    "toRetornoTituloDDARecusadoCIP", "toRetornoTituloEmSer", "toRetornoTituloJaBaixado",
    "toRetornoTituloNaoExiste", "toRetornoTituloPagamentoCancelado", "toRetornoTituloPagoEmCheque",
    "toRetornoTituloSustadoJudicialmente", "toRetornoTransferenciaCarteira",
    "toRetornoTransferenciaCarteiraBaixa", "toRetornoTransferenciaCarteiraEntrada",
    "toRetornoTransferenciaCedente", "toRetornoTransitoPagoCartorio",
    "toRetornoVencimentoAlterado", "toRetornoRejeicaoSacado", "toRetornoAceiteSacado",
    "toRetornoLiquidadoOnLine", "toRetornoEstornoLiquidacaoOnLine",
    "toRetornoConfirmacaoAlteracaoValorNominal",
    "toRetornoConfirmacaoAlteracaoValorPercentualMinimoMaximo", "toTipoOcorrenciaNenhum",
    "toRetornoConfirmacaoDeRecebimentoDePedidoDeNegativacao",
    "toRetornoConfirmacaoDeRecebimentoDePedidoDeExclusaoDeNegativacao",
    "toRetornoConfirmacaoDeEntradaDeNegativacao", "toRetornoEntradaDeNegativacaoRejeitada",
    "toRetornoConfirmacaoDeExclusaoDeNegativacao", "toRetornoExlusaoDeNegativacaoRejeitada",
    "toRetornoExclusaoENegativacaoPorOutrosMotivos",
    "toRetornoOcorrenciaInformacionalPorOutrosMotivos", "toRetornoInclusaoDeNegativacao",
    "toRetornoExclusaoDeNegativacao", "toRetornoEmTransito",
    "toRetornoLiquidacaoEmCondicionalEmCartorioComChequeDoProprioDevedor",
    "toRetornoTituloProtestadoSustadoJudicialmenteEmDefinitivo",
    "toRetornoLiquidacaoDeTituloDescontado", "toRetornoProtestoEmCartorio",
    "toRetornoSustacaoSolicitada", "toRetornoTituloUtilizadoComoGarantiaEmOperacaoDeDesconto",
    "toRetornoTituloDescontavelComDesistenciaDeGarantiaEmOperacaoDeDesconto",
    "toRetornoIntencaoDePagamento",
};

}  // namespace

// Looks the name up by ordinal, so both families of names lead to the same text:
// toRetornoLiquidacaoNormal is ordinal 193 and comes back as "toRetornoLiquidado", and
// oc14::toRemessaAlterarSeuNumero, ordinal 15, as "toRemessaAlterarNumeroControle". The text can
// therefore differ from the name written in the calling code. The pointer refers to a string
// literal, so the caller may keep it and must not free it.
const char* NomeTipoOcorrencia(TKvTipoOcorrencia Tipo) {
  // The upper bound is enough, because the underlying type is uint16_t and no ordinal is negative:
  // 309 reads the last entry, 310 or more gives "". toTipoOcorrenciaNenhum, ordinal 290, lies
  // inside the range and gives its own name, not "". The table must have exactly as many names as
  // the count: a surplus name does not compile, but a missing one leaves a null pointer in the
  // last slot, which this line would hand out.
  return Tipo < QtdTiposOcorrencia ? kNomesTiposOcorrencia[Tipo] : "";
}

// Decides by an explicit list, because the kinds of payment do not form one range: ordinals 193 to
// 199 stand together, while 102, 109, 276, 282, 286, 302 and 304 are scattered among kinds that
// are no payment. The names of the second family need no labels of their own:
// toRetornoLiquidacaoCartorio is ordinal 195 and matches toRetornoLiquidadoEmCartorio.
bool TipoOcorrenciaPagamento(TKvTipoOcorrencia Tipo) {
  // An ordinal may appear only once among the labels. Adding toRetornoLiquidacaoNormal beside
  // toRetornoLiquidado would repeat 193 and stop the build, so check the second names in the
  // header before adding a case.
  switch (Tipo) {
    case toRetornoLiquidado:
    case toRetornoLiquidadoAposBaixaOuNaoRegistro:
    case toRetornoLiquidadoEmCartorio:
    // This kind and the next two, ordinals 196 to 198, are exactly those that
    // TipoOcorrenciaPagamentoParcial accepts. Dropping one of them here would leave a kind that is
    // a partial payment but no payment.
    case toRetornoLiquidadoParcialmente:
    case toRetornoLiquidadoPorConta:
    case toRetornoLiquidadoSaldoRestante:
    case toRetornoLiquidadoSemRegistro:
    // Ordinal 286. Its neighbour 287, toRetornoEstornoLiquidacaoOnLine, is the reversal and is
    // left out on purpose of the list's meaning: it answers false.
    case toRetornoLiquidadoOnLine:
    // Ordinal 109 counts as paid although its name starts like the write-offs. The name is no
    // guide here: toRetornoBaixaPorTerSidoLiquidado, ordinal 113, also speaks of a settled title
    // and yet answers false.
    case toRetornoBaixaLiquidadoEdital:
    // Of the kinds that mention a cheque, this one (276) and the one at the notary (302) count.
    // toRetornoChequeCompensado (120), toRetornoChequeDevolvido (121) and
    // toRetornoChequePendenteCompensacao (122) fall through to the default.
    case toRetornoTituloPagoEmCheque:
    case toRetornoTransitoPagoCartorio:
    // Ordinal 302 is separate from toRetornoLiquidadoEmCartorio, ordinal 195, so both labels are
    // needed. The next ordinal, 303, is a protested title and no payment.
    case toRetornoLiquidacaoEmCondicionalEmCartorioComChequeDoProprioDevedor:
    case toRetornoLiquidacaoDeTituloDescontado:
    // Ordinal 102 only. The following kind, 103, has the same name with SemTituloCorresp added,
    // for a credit without a corresponding title, and is not a payment.
    case toRetornoBaixaCreditoCCAtravesSispag:
      return true;
    // Takes in the remittance instructions, toTipoOcorrenciaNenhum and ordinals outside the
    // enumeration. A kind newly added to the header also lands here and counts as not paid until
    // it is listed above; with a default present, compilers do not normally warn about the missing
    // case.
    default:
      return false;
  }
}

// Picks out the part payments, a subset of what TipoOcorrenciaPagamento accepts. False does not
// mean paid in full, since it also covers kinds that are no payment: toRetornoLiquidado (193) is a
// payment but not partial, toRetornoBaixado (104) is neither. To recognise a full payment, ask
// both functions.
bool TipoOcorrenciaPagamentoParcial(TKvTipoOcorrencia Tipo) {
  // The second family's toRetornoLiquidacaoParcial, toRetornoLiquidacaoConta and
  // toRetornoLiquidacaoSaldo are these same three ordinals, so they need no comparison of their
  // own. The balance, 198, counts as partial too.
  return Tipo == toRetornoLiquidadoParcialmente || Tipo == toRetornoLiquidadoPorConta ||
         Tipo == toRetornoLiquidadoSaldoRestante;
}

}  // namespace kvboleto
