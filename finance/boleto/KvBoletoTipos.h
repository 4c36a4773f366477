/*
 * Gives the slip code its shared vocabulary: unscoped enumerations with a fixed underlying type,
 * two bytes for the occurrence kinds and one byte for the others, plus three lookups on an
 * occurrence kind. One ordinal may carry two names, so code written with either family of names
 * meets on the same number. An enumerator without a written value takes its position, which makes
 * the order part of the contract. The enumerators all live directly in namespace kvboleto, so a
 * new name must be unused in every enumeration here; names that clash go into a nested namespace
 * instead.
 */
#pragma once
// The kinds of the slip component: occurrence kinds of remittance instructions and
// return occurrences, bank choices, layouts and the small enumerations of the slip,
// beneficiary and payer. Only enumerations here, so every header may include it.
#include <cstdint>

namespace kvboleto {

// The occurrence kinds, 310 of them, in their fixed order (a kind is stored and
// compared by its ordinal). Kinds whose names begin with toRemessa are remittance
// instructions, the others return occurrences; toTipoOcorrenciaNenhum is no kind and
// toRetornoOutrasOcorrencias the catch-all of a return.
//
// The bank classes of the second layout family name some kinds by other names; those
// names are further enumerators of the same ordinal (toRemessaTipo08 is
// toRemessaAlterarVencimentoSustarProtesto). Three of their names already mean another
// ordinal here; in those classes they mean the constants of namespace oc14 below.
enum TKvTipoOcorrencia : uint16_t {
  // New kinds must not be inserted in the middle. One more kind after toRemessaBaixar would push
  // toRemessaAlterarVencimento from 7 to 8, where toRemessaTipo08 would silently name it, and the
  // name table and stored ordinals would be off by one as well. Ordinal 0 is a real instruction,
  // so a zeroed field reads as toRemessaRegistrar and not as "no kind".
  toRemessaRegistrar,  // 0
  toRemessaBaixar,  // 1
  toRemessaDebitarEmConta,  // 2
  toRemessaConcederAbatimento,  // 3
  toRemessaCancelarAbatimento,  // 4
  toRemessaConcederDesconto,  // 5
  toRemessaCancelarDesconto,  // 6
  toRemessaAlterarVencimento,  // 7
  // Easily confused with toRemessaAlterarVencSustarProtesto, which is ordinal 30. The two are
  // different kinds and do not compare equal.
  toRemessaAlterarVencimentoSustarProtesto,  // 8
  toRemessaProtestar,  // 9
  toRemessaSustarProtesto,  // 10
  // Ordinals 11 and 12 are called toRemessaSustarProtestoBaixarTitulo and
  // toRemessaSustarProtestoManterCarteira in the second family. Those are not
  // toRemessaSustarProtestoEBaixar and toRemessaSustarProtestoEManterEmCarteira, which are 74 and
  // 75.
  toRemessaCancelarInstrucaoProtestoBaixa,  // 11
  toRemessaCancelarInstrucaoProtesto,  // 12
  toRemessaDispensarJuros,  // 13
  toRemessaAlterarNomeEnderecoSacado,  // 14
  toRemessaAlterarNumeroControle,  // 15
  toRemessaOutrasOcorrencias,  // 16
  toRemessaAlterarControleParticipante,  // 17
  toRemessaAlterarSeuNumero,  // 18
  toRemessaTransfCessaoCreditoIDProd10,  // 19
  toRemessaTransferenciaCarteira,  // 20
  toRemessaDevTransferenciaCarteira,  // 21
  toRemessaDesagendarDebitoAutomatico,  // 22
  // The second family calls this one toRemessaAlterarDadosRateioCredito. With "De" before Credito
  // the name belongs to ordinal 61, another kind.
  toRemessaAcertarRateioCredito,  // 23
  toRemessaCancelarRateioCredito,  // 24
  toRemessaAlterarUsoEmpresa,  // 25
  toRemessaNaoProtestar,  // 26
  toRemessaProtestoFinsFalimentares,  // 27
  toRemessaBaixaPorPagtoDiretoCedente,  // 28
  toRemessaCancelarInstrucao,  // 29
  toRemessaAlterarVencSustarProtesto,  // 30
  toRemessaCedenteDiscordaSacado,  // 31
  toRemessaCedenteSolicitaDispensaJuros,  // 32
  toRemessaOutrasAlteracoes,  // 33
  toRemessaAlterarModalidade,  // 34
  toRemessaAlterarExclusivoCliente,  // 35
  toRemessaNaoCobrarJurosMora,  // 36
  toRemessaCobrarJurosMora,  // 37
  toRemessaAlterarValorTitulo,  // 38
  toRemessaExcluirSacadorAvalista,  // 39
  toRemessaAlterarNumeroDiasProtesto,  // 40
  toRemessaAlterarPrazoProtesto,  // 41
  toRemessaAlterarPrazoDevolucao,  // 42
  toRemessaAlterarOutrosDados,  // 43
  toRemessaAlterarDadosEmissaoBloqueto,  // 44
  toRemessaAlterarProtestoDevolucao,  // 45
  toRemessaAlterarDevolucaoProtesto,  // 46
  toRemessaNegativacaoSerasa,  // 47
  toRemessaExcluirNegativacaoSerasa,  // 48
  toRemessaAlterarJurosEMora,  // 49
  toRemessaAlterarValorPercentualMulta,  // 50
  toRemessaDispensarCobrancaDeMulta,  // 51
  toRemessaAlterarValorDataDeDesconto,  // 52
  toRemessaNaoConcederDesconto,  // 53
  toRemessaAlterarValorDeAbatimento,  // 54
  toRemessaAlterarPrazoLimiteDeRecebimento,  // 55
  toRemessaDispensarPrazoLimiteDeRecebimento,  // 56
  toRemessaAlterarNumeroDoTituloDoBeneficiario,  // 57
  toRemessaAlterarDadosPagador,  // 58
  toRemessaAlterarDadosSacadorAvalista,  // 59
  // Ordinal 60 and toRemessaResusaAlegacaoDoSacado, ordinal 76, are separate kinds in spite of
  // their similar names.
  toRemessaRecusaAlegacaoDoPagador,  // 60
  toRemessaAlterarDadosRateioDeCredito,  // 61
  toRemessaPedidoDeCancelamentoDadosDoRateioDeCredito,  // 62
  toRemessaPedidoDeDesagendamentoDoDebitoAutomatico,  // 63
  toRemessaAlterarEspecieDeTitulo,  // 64
  toRemessaContratoDeCobranca,  // 65
  toRemessaNegativacaoSemProtesto,  // 66
  toRemessaBaixaTituloNegativadoSemProtesto,  // 67
  toRemessaAlterarValorMinimo,  // 68
  toRemessaAlterarValorMaximo,  // 69
  toRemessaExcluirNegativacaoSerasaEBaixar,  // 70
  toRemessaPedidoDeNegativacao,  // 71
  toRemessaExcluirNegativacaoEBaixar,  // 72
  toRemessaExcluirNegativacaoEManterEmCarteira,  // 73
  toRemessaSustarProtestoEBaixar,  // 74
  toRemessaSustarProtestoEManterEmCarteira,  // 75
  toRemessaResusaAlegacaoDoSacado,  // 76
  toRemessaProtestarAutomaticamente,  // 77
  // The last remittance instruction: ordinals 0 to 78 are instructions and the returns start at
  // 79. A test by range must still leave out toTipoOcorrenciaNenhum, which sits at 290 among the
  // returns.
  toRemessaAlteracaoDeStatusDesconto,  // 78
  toRetornoAbatimentoCancelado,  // 79
  toRetornoAbatimentoConcedido,  // 80
  toRetornoAcertoControleParticipante,  // 81
  toRetornoAcertoDadosRateioCredito,  // 82
  toRetornoAcertoDepositaria,  // 83
  toRetornoAguardandoAutorizacaoProtestoEdital,  // 84
  toRetornoAlegacaoDoSacado,  // 85
  toRetornoAlteracaoDadosBaixa,  // 86
  toRetornoAlteracaoDadosNovaEntrada,  // 87
  // In the second family this ordinal is oc14::toRetornoAlteracaoOutrosDadosRejeitada. The
  // unqualified name is ordinal 94.
  toRetornoAlteracaoDadosRejeitados,  // 88
  toRetornoAlteracaoDataEmissao,  // 89
  toRetornoAlteracaoEspecie,  // 90
  toRetornoAlteracaoInstrucao,  // 91
  toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada,  // 92
  toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada,  // 93
  // The second family's name for 94 ends in Rejeitados, while the form ending in Rejeitada means
  // 88 there. A single letter pair thus separates two kinds.
  toRetornoAlteracaoOutrosDadosRejeitada,  // 94
  toRetornoAlteracaoReemissaoBloquetoConfirmada,  // 95
  toRetornoAlteracaoSeuNumero,  // 96
  toRetornoAlteracaoUsoCedente,  // 97
  toRetornoAlterarDataDesconto,  // 98
  toRetornoAlterarPrazoLimiteRecebimento,  // 99
  toRetornoAlterarSacadorAvalista,  // 100
  toRetornoBaixaAutomatica,  // 101
  toRetornoBaixaCreditoCCAtravesSispag,  // 102
  toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp,  // 103
  toRetornoBaixado,  // 104
  toRetornoBaixadoFrancoPagamento,  // 105
  toRetornoBaixadoInstAgencia,  // 106
  toRetornoBaixadoPorDevolucao,  // 107
  toRetornoBaixadoViaArquivo,  // 108
  toRetornoBaixaLiquidadoEdital,  // 109
  toRetornoBaixaManualConfirmada,  // 110
  toRetornoBaixaOuLiquidacaoEstornada,  // 111
  toRetornoBaixaPorProtesto,  // 112
  toRetornoBaixaPorTerSidoLiquidado,  // 113
  toRetornoBaixaRejeitada,  // 114
  toRetornoBaixaSimples,  // 115
  toRetornoBaixaSolicitada,  // 116
  toRetornoBaixaTituloNegativadoSemProtesto,  // 117
  toRetornoBaixaTransferenciaParaDesconto,  // 118
  toRetornoCancelamentoDadosRateio,  // 119
  toRetornoChequeCompensado,  // 120
  // Its second name, toRetornoTituloPagoChequeDevolvido, contains Pago, but
  // TipoOcorrenciaPagamento answers false for ordinal 121.
  toRetornoChequeDevolvido,  // 121
  toRetornoChequePendenteCompensacao,  // 122
  toRetornoCobrancaContratual,  // 123
  toRetornoCobrancaCreditar,  // 124
  toRetornoComandoRecusado,  // 125
  toRetornoConfCancelamentoNegativacaoExpressaTarifa,  // 126
  toRetornoConfEntradaNegativacaoExpressaTarifa,  // 127
  toRetornoConfExclusaoEntradaNegativacaoExpressaPorLiquidacaoTarifa,  // 128
  toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca,  // 129
  toRetornoConfirmacaoAlteracaoBancoSacado,  // 130
  toRetornoConfirmacaoAlteracaoJurosMora,  // 131
  toRetornoConfirmacaoEmailSMS,  // 132
  toRetornoConfirmacaoEntradaCobrancaSimples,  // 133
  toRetornoConfirmacaoExclusaoBancoSacado,  // 134
  toRetornoConfirmacaoInclusaoBancoSacado,  // 135
  toRetornoConfirmacaoPedidoExclNegativacao,  // 136
  toRetornoConfirmacaoRecebPedidoNegativacao,  // 137
  toRetornoConfirmaRecebimentoInstrucaoNaoNegativar,  // 138
  toRetornoConfRecebimentoInstCancelamentoNegativacaoExpressa,  // 139
  toRetornoConfRecebimentoInstEntradaNegativacaoExpressa,  // 140
  toRetornoConfRecebimentoInstExclusaoEntradaNegativacaoExpressa,  // 141
  toRetornoCustasCartorio,  // 142
  toRetornoCustasCartorioDistribuidor,  // 143
  toRetornoCustasEdital,  // 144
  toRetornoCustasIrregularidade,  // 145
  toRetornoCustasProtesto,  // 146
  toRetornoCustasSustacao,  // 147
  toRetornoCustasSustacaoJudicial,  // 148
  toRetornoDadosAlterados,  // 149
  toRetornoDebitoCustasAntecipadas,  // 150
  toRetornoDebitoDiretoAutorizado,  // 151
  toRetornoDebitoDiretoNaoAutorizado,  // 152
  toRetornoDebitoEmConta,  // 153
  toRetornoDebitoMensalTarifaAvisoMovimentacaoTitulos,  // 154
  toRetornoDebitoMensalTarifasExtradoPosicao,  // 155
  toRetornoDebitoMensalTarifasManutencaoTitulosVencidos,  // 156
  toRetornoDebitoMensalTarifasOutrasInstrucoes,  // 157
  toRetornoDebitoMensalTarifasOutrasOcorrencias,  // 158
  toRetornoDebitoMensalTarifasProtestos,  // 159
  toRetornoDebitoMensalTarifasSustacaoProtestos,  // 160
  toRetornoDebitoTarifas,  // 161
  toRetornoDesagendamentoDebitoAutomatico,  // 162
  toRetornoDescontoCancelado,  // 163
  toRetornoDescontoConcedido,  // 164
  toRetornoDescontoRetificado,  // 165
  toRetornoDespesaCartorio,  // 166
  toRetornoDespesasProtesto,  // 167
  toRetornoDespesasSustacaoProtesto,  // 168
  toRetornoDevolvidoPeloCartorio,  // 169
  toRetornoDispensarIndexador,  // 170
  toRetornoDispensarPrazoLimiteRecebimento,  // 171
  toRetornoEmailSMSRejeitado,  // 172
  toRetornoEmissaoBloquetoBancoSacado,  // 173
  toRetornoEncaminhadoACartorio,  // 174
  toRetornoEnderecoSacadoAlterado,  // 175
  toRetornoEntradaBorderoManual,  // 176
  toRetornoEntradaConfirmadaRateioCredito,  // 177
  toRetornoEntradaEmCartorio,  // 178
  toRetornoEntradaRegistradaAguardandoAvaliacao,  // 179
  toRetornoEntradaRejeitaCEPIrregular,  // 180
  toRetornoEntradaRejeitadaCarne,  // 181
  toRetornoEntradaTituloBancoSacadoRejeitada,  // 182
  toRetornoEqualizacaoVendor,  // 183
  toRetornoEstornoBaixaLiquidacao,  // 184
  toRetornoEstornoPagamento,  // 185
  toRetornoEstornoProtesto,  // 186
  toRetornoInstrucaoCancelada,  // 187
  toRetornoInstrucaoNegativacaoExpressaRejeitada,  // 188
  // The second name of 189 is toRetornoRetiradaCartorioManutencaoCarteira. Spelled Retirado
  // instead of Retirada, it is ordinal 239, so a one-letter slip still compiles and selects the
  // other kind.
  toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente,  // 189
  toRetornoInstrucaoRejeitada,  // 190
  toRetornoIOFInvalido,  // 191
  toRetornoJurosDispensados,  // 192
  // Ordinals 193 to 199 form the unbroken run of settled kinds; the remaining kinds of payment lie
  // elsewhere, so a comparison with this run misses some, such as toRetornoLiquidadoOnLine at 286.
  toRetornoLiquidado,  // 193
  toRetornoLiquidadoAposBaixaOuNaoRegistro,  // 194
  toRetornoLiquidadoEmCartorio,  // 195
  toRetornoLiquidadoParcialmente,  // 196
  toRetornoLiquidadoPorConta,  // 197
  toRetornoLiquidadoSaldoRestante,  // 198
  toRetornoLiquidadoSemRegistro,  // 199
  toRetornoManutencaoBancoSacadoRejeitada,  // 200
  toRetornoManutencaoSacadoRejeitada,  // 201
  toRetornoManutencaoTituloVencido,  // 202
  toRetornoNegativacaoExpressaInformacional,  // 203
  toRetornoNomeSacadoAlterado,  // 204
  toRetornoOcorrenciasDoSacado,  // 205
  toRetornoOutrasOcorrencias,  // 206
  toRetornoOutrasTarifasAlteracao,  // 207
  toRetornoPagadorDDA,  // 208
  toRetornoPrazoDevolucaoAlterado,  // 209
  toRetornoPrazoProtestoAlterado,  // 210
  toRetornoProtestado,  // 211
  toRetornoProtestoImediatoFalencia,  // 212
  toRetornoProtestoOuSustacaoEstornado,  // 213
  toRetornoProtestoSustado,  // 214
  toRetornoRecebimentoInstrucaoAlterarDados,  // 215
  toRetornoRecebimentoInstrucaoAlterarEnderecoSacado,  // 216
  toRetornoRecebimentoInstrucaoAlterarJuros,  // 217
  toRetornoRecebimentoInstrucaoAlterarNomeSacado,  // 218
  toRetornoRecebimentoInstrucaoAlterarTipoCobranca,  // 219
  toRetornoRecebimentoInstrucaoAlterarValorTitulo,  // 220
  toRetornoRecebimentoInstrucaoAlterarVencimento,  // 221
  toRetornoRecebimentoInstrucaoBaixar,  // 222
  toRetornoRecebimentoInstrucaoCancelarAbatimento,  // 223
  toRetornoRecebimentoInstrucaoCancelarDesconto,  // 224
  toRetornoRecebimentoInstrucaoConcederAbatimento,  // 225
  toRetornoRecebimentoInstrucaoConcederDesconto,  // 226
  toRetornoRecebimentoInstrucaoDispensarJuros,  // 227
  toRetornoRecebimentoInstrucaoNaoProtestar,  // 228
  toRetornoRecebimentoInstrucaoProtestar,  // 229
  toRetornoRecebimentoInstrucaoSustarProtesto,  // 230
  toRetornoReembolsoDevolucaoDescontoVendor,  // 231
  toRetornoReembolsoNaoEfetuado,  // 232
  toRetornoReembolsoTransferenciaDescontoVendor,  // 233
  // The second family's toRetornoEntradaConfirmada. toRetornoEntradaConfirmada2 is no variant of
  // it but ordinal 110, toRetornoBaixaManualConfirmada.
  toRetornoRegistroConfirmado,  // 234
  toRetornoRegistroRecusado,  // 235
  toRetornoRelacaoDeTitulos,  // 236
  toRetornoRemessaRejeitada,  // 237
  toRetornoReservado,  // 238
  toRetornoRetiradoDeCartorio,  // 239
  toRetornoSegundaViaInstrumentoProtesto,  // 240
  toRetornoSegundaViaInstrumentoProtestoCartorio,  // 241
  toRetornoSolicitacaoImpressaoTituloConfirmada,  // 242
  toRetornoSustacaoEnvioCartorio,  // 243
  toRetornoSustadoJudicial,  // 244
  toRetornoTarifaAvisoCobranca,  // 245
  toRetornoTarifaDeManutencaoDeTitulosVencidos,  // 246
  toRetornoTarifaDeRelacaoDasLiquidacoes,  // 247
  toRetornoTarifaEmailCobrancaAtivaEletronica,  // 248
  toRetornoTarifaEmissaoAvisoMovimentacaoTitulos,  // 249
  toRetornoTarifaEmissaoBoletoEnvioDuplicata,  // 250
  toRetornoTarifaExtratoPosicao,  // 251
  toRetornoTarifaInstrucao,  // 252
  toRetornoTarifaMensalBaixasBancosCorrespCarteira,  // 253
  toRetornoTarifaMensalBaixasCarteira,  // 254
  toRetornoTarifaMensalCancelamentoNegativacaoExpressa,  // 255
  // From this ordinal on a kind no longer fits in one byte. Narrowed to uint8_t, 256 would become
  // 0 and read as toRemessaRegistrar.
  toRetornoTarifaMensalEmailCobrancaAtivaEletronica,  // 256
  toRetornoTarifaMensalEmissaoBoletoEnvioDuplicata,  // 257
  toRetornoTarifaMensalExclusaoEntradaNegativacaoExpressa,  // 258
  toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao,  // 259
  toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira,  // 260
  toRetornoTarifaMensalLiquidacoesCarteira,  // 261
  toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica,  // 262
  toRetornoTarifaMensalRefEntradasBancosCorrespCarteira,  // 263
  toRetornoTarifaMensalSMSCobrancaAtivaEletronica,  // 264
  toRetornoTarifaOcorrencias,  // 265
  toRetornoTarifaPorBoletoAte03EnvioCobrancaAtivaEletronica,  // 266
  toRetornoTarifaSMSCobrancaAtivaEletronica,  // 267
  toRetornoTipoCobrancaAlterado,  // 268
  toRetornoTituloDDANaoReconhecidoPagador,  // 269
  toRetornoTituloDDAReconhecidoPagador,  // 270
  toRetornoTituloDDARecusadoCIP,  // 271
  toRetornoTituloEmSer,  // 272
  toRetornoTituloJaBaixado,  // 273
  toRetornoTituloNaoExiste,  // 274
  toRetornoTituloPagamentoCancelado,  // 275
  toRetornoTituloPagoEmCheque,  // 276
  toRetornoTituloSustadoJudicialmente,  // 277
  toRetornoTransferenciaCarteira,  // 278
  toRetornoTransferenciaCarteiraBaixa,  // 279
  toRetornoTransferenciaCarteiraEntrada,  // 280
  toRetornoTransferenciaCedente,  // 281
  toRetornoTransitoPagoCartorio,  // 282
  toRetornoVencimentoAlterado,  // 283
  toRetornoRejeicaoSacado,  // 284
  toRetornoAceiteSacado,  // 285
  toRetornoLiquidadoOnLine,  // 286
  toRetornoEstornoLiquidacaoOnLine,  // 287
  toRetornoConfirmacaoAlteracaoValorNominal,  // 288
  toRetornoConfirmacaoAlteracaoValorPercentualMinimoMaximo,  // 289
  // The "no kind" value has an ordinal in the middle of the returns, with real kinds after it. It
  // must be assigned explicitly, and it passes a check against QtdTiposOcorrencia like any other
  // kind.
  toTipoOcorrenciaNenhum,  // 290
  toRetornoConfirmacaoDeRecebimentoDePedidoDeNegativacao,  // 291
  toRetornoConfirmacaoDeRecebimentoDePedidoDeExclusaoDeNegativacao,  // 292
  toRetornoConfirmacaoDeEntradaDeNegativacao,  // 293
  toRetornoEntradaDeNegativacaoRejeitada,  // 294
  toRetornoConfirmacaoDeExclusaoDeNegativacao,  // 295
  // The spelling of this name is repeated in the name table, so both must change together. The
  // second name, toRetornoExclusaoNegativacaoRejeitada, is the same ordinal.
  toRetornoExlusaoDeNegativacaoRejeitada,  // 296
  toRetornoExclusaoENegativacaoPorOutrosMotivos,  // 297
  toRetornoOcorrenciaInformacionalPorOutrosMotivos,  // 298
  toRetornoInclusaoDeNegativacao,  // 299
  toRetornoExclusaoDeNegativacao,  // 300
  toRetornoEmTransito,  // 301
  toRetornoLiquidacaoEmCondicionalEmCartorioComChequeDoProprioDevedor,  // 302
  toRetornoTituloProtestadoSustadoJudicialmenteEmDefinitivo,  // 303
  toRetornoLiquidacaoDeTituloDescontado,  // 304
  toRetornoProtestoEmCartorio,  // 305
  toRetornoSustacaoSolicitada,  // 306
  toRetornoTituloUtilizadoComoGarantiaEmOperacaoDeDesconto,  // 307
  toRetornoTituloDescontavelComDesistenciaDeGarantiaEmOperacaoDeDesconto,  // 308
  // A new kind belongs directly after this one, as ordinal 310, with QtdTiposOcorrencia raised to
  // 311 and its name appended to the table in the .cpp file.
  toRetornoIntencaoDePagamento,  // 309

  // The names of the second layout family, by ordinal.
  toRemessaTipo08 = 8,
  // In the names made of toRemessaTipo or toRetornoTipo and digits, the digits are the ordinal
  // itself: toRemessaTipo10 is toRemessaSustarProtesto. The values are written out, so the
  // compiler does not notice if the list above shifts.
  toRemessaTipo10 = 10,
  toRemessaSustarProtestoBaixarTitulo = 11,
  toRemessaSustarProtestoManterCarteira = 12,
  toRemessaTipo14 = 14,
  // 15 and 16 are passed over between this line and the one before. Their second names are already
  // enumerators with the ordinals 18 and 43, and declaring them again would not compile, so they
  // are in oc14.
  toRemessaTipo17 = 17,
  toRemessaTipo18 = 18,
  toRemessaTipo19 = 19,
  toRemessaTipo20 = 20,
  toRemessaTipo21 = 21,
  toRemessaAlterarDadosRateioCredito = 23,
  toRemessaTipo25 = 25,
  toRemessaTipo26 = 26,
  toRemessaTipo27 = 27,
  toRemessaTipo28 = 28,
  toRemessaTipo29 = 29,
  toRemessaTipo30 = 30,
  toRemessaTipo31 = 31,
  toRemessaTipo32 = 32,
  toRemessaTipo33 = 33,
  toRemessaTipo34 = 34,
  toRemessaTipo35 = 35,
  toRemessaTipo36 = 36,
  toRemessaTipo37 = 37,
  toRemessaTipo38 = 38,
  toRemessaTipo39 = 39,
  toRemessaTipo43 = 43,
  toRemessaTipo44 = 44,
  toRemessaTipo47 = 47,
  toRemessaTipo48 = 48,
  toRemessaTipo51 = 51,
  toRemessaTipo57 = 57,
  toRemessaTipo58 = 58,
  toRemessaTipo66 = 66,
  toRemessaTipo67 = 67,
  toRemessaTipo71 = 71,
  toRemessaTipo72 = 72,
  toRemessaTipo73 = 73,
  toRemessaTipo74 = 74,
  toRemessaTipo75 = 75,
  toRemessaTipo76 = 76,
  toRemessaTipo77 = 77,
  toRemessaTipo78 = 78,
  toRetornoAlegacoesSacado = 85,
  toRetornoAlteracaoDadosNovaEntradaAlteracaoExclusaoDados = 87,
  toRetornoAcertoDataEmissao = 89,
  toRetornoAcertoCodEspecieDocto = 90,
  toRetornoAlteracaoOutrosDadosRejeitados = 94,
  toRetornoConfirmacaoAlteracaoNumeroTituloDadoCedente = 96,
  toRetornoConfirmacaoAltOutrosDados = 97,
  toRetornoTipo98 = 98,
  toRetornoTipo99 = 99,
  toRetornoConfirmacaoAlteracaoDadosSacadorAvalista = 100,
  toRetornoTipo102 = 102,
  toRetornoTipo103 = 103,
  toRetornoBaixa = 104,
  toRetornoBaixadoEntregaFrancoPagamento = 105,
  toRetornoBaixadoConformeInstrucoesAgencia = 106,
  // Despite the digit, this is not a second form of toRetornoRemessaCartorio, which is ordinal
  // 178. It is the same kind as toRetornoBaixadoPorDevolucao.
  toRetornoRemessaCartorio2 = 107,
  toRetornoBaixadoAutomaticamenteArquivo = 108,
  toRetornoEntradaConfirmada2 = 110,
  toRetornoProtestadoBaixado = 112,
  toRetornoBaixaTerSidoLiquidado = 113,
  toRetornoTipo117 = 117,
  toRetornoBaixaTransferenciaDesconto = 118,
  toRetornoTipo120 = 120,
  toRetornoTituloPagoChequeDevolvido = 121,
  toRetornoTipo122 = 122,
  toRetornoCobrancaContratualInstrucoesAlteracoesRejeitadasPendentes = 123,
  toRetornoConfirmacaoCancelamentoNegativacaoExpressaTarifa = 126,
  toRetornoConfirmacaoEntradaNegativacaoExpressaTarifa = 127,
  toRetornoConfirmacaoExclusaoEntradaNegativacaoExpressaLiquidacaoTarifa = 128,
  toRetornoConfirmaRecebimentoInstrucaoAlteracaoMora = 131,
  toRetornoConfirmacaoEnvioMailSms = 132,
  toRetornoTipo133 = 133,
  toRetornoTipo136 = 136,
  toRetornoConfirmacaoRecebimentoPedidoNegativacao = 137,
  toRetornoConfirmacaoRecebimentoInstrucaoCancelamentoNegativacaoExpressa = 139,
  toRetornoConfirmacaoRecebimentoInstrucaoEntradaNegativacaoExpressa = 140,
  toRetornoConfirmacaoRecebimentoInstrucaoExclusaoEntradaNegativacaoExpressa = 141,
  toRetornoTipo142 = 142,
  toRetornoConfirmacaoAlteracaoDados = 149,
  toRetornoAceiteTituloDdaSacado = 151,
  toRetornoNaoAceiteTituloDdaSacado = 152,
  toRetornoTipo153 = 153,
  toRetornoDebitoMensalTarifasExtratoPosicao = 155,
  toRetornoDebitoMensalTarifasProtesto = 159,
  toRetornoDebitoMensalTarifasSustacaoProtesto = 160,
  toRetornoDebitoTarifasCustas = 161,
  toRetornoTipo163 = 163,
  toRetornoConcederDesconto = 164,
  toRetornoTipo165 = 165,
  toRetornoTipo169 = 169,
  toRetornoTipo170 = 170,
  toRetornoTipo171 = 171,
  toRetornoEnvioMailSmsRejeitado = 172,
  toRetornoEntradaTituloCartorio = 174,
  toRetornoTipo175 = 175,
  toRetornoTipo177 = 177,
  toRetornoRemessaCartorio = 178,
  toRetornoTipo179 = 179,
  toRetornoEntradaRejeitadaCepIrregular = 180,
  toRetornoTipo185 = 185,
  toRetornoRetiradaCartorioManutencaoCarteira = 189,
  toRetornoCodigoIofInvalido = 191,
  toRetornoDispensarJuros = 192,
  toRetornoLiquidacaoNormal = 193,
  toRetornoLiquidacaoAposBaixaTituloNaoRegistrado = 194,
  toRetornoLiquidacaoCartorio = 195,
  toRetornoLiquidacaoParcial = 196,
  toRetornoLiquidacaoConta = 197,
  toRetornoLiquidacaoSaldo = 198,
  toRetornoTipo204 = 204,
  toRetornoOcorrenciasPagador = 205,
  toRetornoTipo206 = 206,
  toRetornoInstrucaoProtestoProcessada = 211,
  toRetornoTipo212 = 212,
  toRetornoEstornoSustacaoProtesto = 213,
  toRetornoSustarProtesto = 214,
  toRetornoConfirmacaoPedidoAlteracaoOutrosDados = 215,
  toRetornoAlteracaoEnderecoSacado = 216,
  toRetornoAltInstrCobrJuros = 217,
  toRetornoAlteracaoNomeSacado = 218,
  toRetornoValorTituloAlterado = 220,
  toRetornoConfirmacaoRecebimentoCancelamentoDesconto = 224,
  toRetornoConfirmacaoRecebimentoInstrucaoDesconto = 226,
  toRetornoTipo227 = 227,
  toRetornoConfirmaRecebimentoOrdemNaoProtestar = 228,
  toRetornoConfirmacaoRecebimentoInstrucaoProtesto = 229,
  toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto = 230,
  toRetornoEntradaConfirmada = 234,
  toRetornoEntradaRejeitada = 235,
  toRetornoRetiradoCartorioManutencaoCarteira = 239,
  toRetornoSolicitacaoSegundaInstrumentoProtesto = 240,
  toRetornoSegundaInstrumentoProtestoEmitidaCartorio = 241,
  toRetornoTituloProtestadoSustadoJudicialmente = 244,
  toRetornoTarifaTituloVencido = 246,
  toRetornoTarifaEntradaDebitadaLiquidacao = 247,
  toRetornoTarifaEmissaoBoletoTarifaEnvioDuplicata = 250,
  toRetornoTarifaInstrucoesMesAnterior = 252,
  toRetornoTarifaMensalBaixasBancosCorrespondentesCarteira = 253,
  toRetornoTarifaBaixasMesAnterior = 254,
  toRetornoTarifaMensalEmissaoBoletoTarifaMensalEnvio = 257,
  toRetornoTarifaMensalExclusaoNegativacaoExpressaLiquidacao = 259,
  toRetornoDebitoTarifasCustasCorrespondentes = 260,
  toRetornoTarifaMensalBoletoAte03EnviosCobranca = 262,
  toRetornoTarifaMensalReferenteEntradasBancosCorrespondentesCarteira = 263,
  toRetornoTarifaMensalSmsCobrancaAtivaEletronica = 264,
  toRetornoTarifaBoletoAte03EnviosCobrancaAtiva = 266,
  toRetornoTarifaSmsCobrancaAtivaEletronica = 267,
  toRetornoTipo268 = 268,
  // These names differ from the first family in more than letter case, here Sacado for Pagador.
  // Identifiers are case-sensitive, so Dda and DDA never clash.
  toRetornoTituloDdaNaoReconhecidoSacado = 269,
  toRetornoTituloDdaReconhecidoSacado = 270,
  toRetornoTituloDdaRecusadoCip = 271,
  toRetornoSerArquivoTitulosPendentes = 272,
  toRetornoTitJaBaixadoLiquidado = 273,
  toRetornoTituloPagoChequeVinculado = 276,
  toRetornoTipo290 = 290,
  toRetornoEntradaNegativacaoRejeitada = 294,
  toRetornoExclusaoNegativacaoRejeitada = 296,
  toRetornoExclusaoNegativacaoOutrosMotivos = 297,
  toRetornoOcorrenciaInformacionalOutrosMotivos = 298,
  toRetornoTituloLiquidadoCartorioChequeProprioDevedor = 302,
  toRetornoTituloProtestadoSustadoJudicialmenteDefinitivo = 303,
  toRetornoLiquidacaoTituloDescontado = 304,
  toRetornoProtestoCartorio = 305,
  toRetornoTituloUtilizadoComoGarantiaOperacaoDesconto = 307,
  // Do not add an enumerator without a value after this line: it would take 309, the value after
  // 308, and become another name for toRetornoIntencaoDePagamento.
  toRetornoTituloDesistenciaGarantiaOperacaoDesconto = 308,
};

// One more than the last ordinal, 309, and written by hand: the enumeration ends with second
// names, so its last line cannot supply the count. It sizes the name table and bounds the lookup.
// The second names do not add to it.
constexpr int QtdTiposOcorrencia = 310;

// The three names that the second layout family gives to other ordinals than the
// enumeration above: its bank classes write oc14::toRemessaAlterarSeuNumero and so on.
namespace oc14 {
// Ordinal 15, the same kind as toRemessaAlterarNumeroControle. Without oc14:: the name still
// compiles inside kvboleto but means ordinal 18, so a forgotten qualifier changes the instruction
// without an error.
constexpr TKvTipoOcorrencia toRemessaAlterarSeuNumero = TKvTipoOcorrencia(15);
// Ordinal 16, the same kind as toRemessaOutrasOcorrencias; unqualified, the name is 43. The cast
// is needed because C++ does not convert an integer to an enumeration implicitly.
constexpr TKvTipoOcorrencia toRemessaAlterarOutrosDados = TKvTipoOcorrencia(16);
// Ordinal 88, the same kind as toRetornoAlteracaoDadosRejeitados, against 94 for the unqualified
// name. A switch cannot have labels for both names of 88, as they are one value.
constexpr TKvTipoOcorrencia toRetornoAlteracaoOutrosDadosRejeitada = TKvTipoOcorrencia(88);
}  // namespace oc14

// The kinds that mean a title was paid: the settled family, paid by cheque, at the
// notary, through a public notice, online and as a discounted title. The settlement
// settles only these, and each bank checks its code tables against them.
bool TipoOcorrenciaPagamento(TKvTipoOcorrencia Tipo);
// The payments of a part of a title: partially, by account, the balance (ordinals
// 196 to 198 in both families of names).
bool TipoOcorrenciaPagamentoParcial(TKvTipoOcorrencia Tipo);
// Its name ("toRetornoLiquidado"); "" for an ordinal outside the enumeration.
const char* NomeTipoOcorrencia(TKvTipoOcorrencia Tipo);

// The bank classes the selector can hold, in the order of its registry.
enum TKvTipoCobranca : uint8_t {
  // Ordinal 0, so a zeroed choice means that no bank is selected. The others are positions in this
  // list and not bank codes: cobBradesco is 5.
  cobNenhum,
  cobBancoDoBrasil,
  cobSantander,
  cobCaixaEconomica,
  cobCaixaSicob,
  cobBradesco,
  cobItau,
  cobBancoMercantil,
  cobSicred,
  cobBancoob,
  cobBanrisul,
  cobBanestes,
  cobHSBC,
  cobBancoDoNordeste,
  cobBRB,
  cobBicBanco,
  cobBradescoSICOOB,
  cobBancoSafra,
  cobSafraBradesco,
  cobBancoCECRED,
  cobBancoDaAmazonia,
  cobBancoDoBrasilSICOOB,
  cobUniprime,
  cobUnicredRS,
  cobBanese,
  cobCrediSIS,
  cobUnicredES,
  cobBancoCresolSCRS,
  cobCitiBank,
  cobBancoABCBrasil,
  cobDaycoval,
  cobUniprimeNortePR,
  cobBancoPine,
  cobBancoPineBradesco,
  cobUnicredSC,
  cobBancoAlfa,
  cobBancoDoBrasilAPI,
  cobBancoDoBrasilWS,
  cobBancoCresol,
  cobMoneyPlus,
  cobBancoC6,
  cobBancoRendimento,
  cobBancoInter,
  cobBancoSofisaSantander,
  cobBS2,
};
// 45, with cobNenhum included. It is derived from the last enumerator, so a bank appended after
// cobBS2 is counted only if this line is changed to name it.
constexpr int QtdTiposCobranca = cobBS2 + 1;

// The values are 0 and 1, not the numbers in the names. Compare with c400 and c240, never with 400
// or 240; a zeroed field means c400.
enum TKvLayoutRemessa : uint8_t { c400, c240 };

// The client comes first here: tbCliEmite is 0 and tbBancoEmite is 1. TKvIdentDistribuicao shares
// the tb prefix but is a separate enumeration.
enum TKvResponEmissao : uint8_t { tbCliEmite, tbBancoEmite, tbBancoReemite, tbBancoNaoReemite, tbBancoPreEmite };
enum TKvCaracTitulo : uint8_t {
  // Ordinal 0, as is tctSimples of TKvTipoCarteira. Both enumerations convert to int without a
  // cast, so comparing one with the other may compile although their later values do not
  // correspond.
  tcSimples,
  tcVinculada,
  tcCaucionada,
  tcDescontada,
  tcVendor,
  tcDireta,
  tcSimplesRapComReg,
  tcCaucionadaRapComReg,
  tcDiretaEspecial,
};
// pNenhum is 3 and not 0, so a zeroed field says pFisica. Code that has to tell "not given" apart
// must set pNenhum itself.
enum TKvPessoa : uint8_t { pFisica, pJuridica, pOutras, pNenhum };
// The beneficiary's registration: a CPF (pFisica) or a CNPJ (pJuridica).
using TKvPessoaCedente = TKvPessoa;
enum TKvTipoCarteira : uint8_t { tctSimples, tctRegistrada, tctEletronica };
// The bank is 0 here and the client 1, the reverse of tbCliEmite and tbBancoEmite and of ebCedente
// and ebBanco. Carrying a value over by a cast would swap the two parties.
enum TKvIdentDistribuicao : uint8_t { tbBancoDistribui, tbClienteDistribui };
// Starts at 1, unlike the other enumerations. A zeroed field holds a value without a name and
// matches neither case, so fields of this type need an explicit initial value.
enum TKvTipoDocumento : uint8_t { tdoTradicional = 1, tdoEscritural = 2 };

enum TKvTipoDesconto : uint8_t {
  // Ordinal 0 means no discount, the same as cdSemDesconto in TKvCodigoDesconto. The agreement
  // goes only as far as 1: that enumeration stops at the fixed amount, while this one runs on to
  // 7.
  tdSemDesconto,
  tdValorFixoAteData,
  tdPercentualAteData,
  tdValorAntecipacaoDiaCorrido,
  tdValorAntecipacaoDiaUtil,
  tdPercentualValorNominalDiaCorrido,
  tdPercentualValorNominalDiaUtil,
  tdCancelamentoDesconto,
};
enum TKvTipoDiasInstrucao : uint8_t { diCorridos, diUteis };
// Yes is 0 and No is 1, so the value must not be used as a truth value: "if (aceite)" would be
// entered for atNao and skipped for atSim. Compare with the enumerator.
enum TKvAceiteTitulo : uint8_t { atSim, atNao };
enum TKvEnvioBoleto : uint8_t { ebCedente, ebBanco };
enum TKvCodigoNegativacao : uint8_t {
  // Ordinal 0 is the absence of an instruction, which is distinct from the explicit instructions
  // not to protest, cnNaoProtestar (3), and cnNaoNegativar (5). The first two instructions carry
  // the kind of days in the value itself, 1 for running and 2 for working days.
  cnNenhum,
  cnProtestarCorrido,
  cnProtestarUteis,
  cnNaoProtestar,
  cnNegativar,
  cnNaoNegativar,
  cnCancelarProtestoAutomatico,
};
enum TKvCodigoDesconto : uint8_t { cdSemDesconto, cdValorFixo };
// Exemption is cjIsento, 2; the zero value is an amount per day. Unlike a discount, interest is
// therefore not switched off by leaving the field zeroed.
enum TKvCodigoJuros : uint8_t { cjValorDia, cjTaxaMensal, cjIsento, cjValorMensal, cjTaxaDiaria };
// The same holds for the fine: 0 is a fixed amount and exemption has to be set as cmIsento, 2.
enum TKvCodigoMulta : uint8_t { cmValorFixo, cmPercentual, cmIsento };
// The booklet is 0, so tipNormal has to be set explicitly where it is wanted. lCarne of
// TKvBolLayOut is a separate value, 1, and is not linked to this one here.
enum TKvTipoImpressao : uint8_t { tipCarne, tipNormal };
enum TKvComplementoOcorrencia : uint8_t {
  // There is no value for "no complement": 0 already means a discount. Whether a complement
  // applies at all has to be recorded separately.
  coDesconto,
  coJurosDia,
  coDescontoDiaAntecipacao,
  coDataLimiteDesconto,
  coCancelamentoProtestoAutomatico,
  coCarteiraCobranca,
  coCancelamentoNegativacaoAutomatica,
};

// The print layouts and output filters of the slip print component.
enum TKvBolLayOut : uint8_t { lPadrao, lCarne, lFatura, lPadraoEntrega, lReciboTopo, lFaturaDetal, lTermica80mm, lPrestaServicos };
// Ordinal 0, fiNenhum, stands for no output filter, so a zeroed setting selects no file format.
enum TKvBoletoFCFiltro : uint8_t { fiNenhum, fiPDF, fiHTML, fiJPG };

// The web-service settings of the model (no operation sends to a bank).
enum TdfeTipoAmbiente : uint8_t { taProducao, taHomologacao };
// The PIX operations have values of their own: tpCancelar is 8 and tpPIXCancelar 6. There is no
// neutral value, as 0 is tpInclui, just as 0 in TdfeTipoAmbiente is taProducao and not the test
// environment.
enum TOperacao : uint8_t { tpInclui, tpAltera, tpBaixa, tpConsulta, tpConsultaDetalhe, tpPIXCriar, tpPIXCancelar, tpPIXConsultar, tpCancelar, tpTicket };

}  // namespace kvboleto
