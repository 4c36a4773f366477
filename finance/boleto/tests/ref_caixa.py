#!/usr/bin/env python3
"""The reference of Caixa Econômica Federal (104), registered collection: its slips
from the bank's published rules (the own number of modality and 15 digits and the
beneficiary code with their modulo-11 digits, the free field that interleaves them),
its CNAB 400 (detail "1" and message record "2") and CNAB 240 (segments P, Q, R, S)
remittances field by field, and CNAB 400 and 240 returns (segments T, U, W) with every
occurrence code of the bank and one it does not list. Subcommands as ref_brasil.py's.
"""
import datetime

from boleto_ref import a, calc, centavos, data, digitos, fator_vencimento, maiusculas, monta, z
from ref_brasil import barras_de, cabeca_240, cents, principal, saida_boleto, seq

# ---------------------------------------------------------------- codes

TIPOS240_CAIXA = {1: 'toRetornoSolicitacaoImpressaoTituloConfirmada',
                  2: 'toRetornoRegistroConfirmado',
                  3: 'toRetornoRegistroRecusado',
                  4: 'toRetornoTransferenciaCarteiraEntrada',
                  5: 'toRetornoTransferenciaCarteiraBaixa',
                  6: 'toRetornoLiquidado',
                  7: 'toRetornoRecebimentoInstrucaoConcederDesconto',
                  8: 'toRetornoRecebimentoInstrucaoCancelarDesconto',
                  9: 'toRetornoBaixado',
                  12: 'toRetornoRecebimentoInstrucaoConcederAbatimento',
                  13: 'toRetornoRecebimentoInstrucaoCancelarAbatimento',
                  14: 'toRetornoRecebimentoInstrucaoAlterarVencimento',
                  17: 'toRetornoLiquidadoAposBaixaOuNaoRegistro',
                  19: 'toRetornoRecebimentoInstrucaoProtestar',
                  20: 'toRetornoRecebimentoInstrucaoSustarProtesto',
                  23: 'toRetornoEncaminhadoACartorio',
                  24: 'toRetornoRetiradoDeCartorio',
                  25: 'toRetornoBaixaPorProtesto',
                  26: 'toRetornoInstrucaoRejeitada',
                  27: 'toRetornoAlteracaoUsoCedente',
                  28: 'toRetornoDebitoTarifas',
                  30: 'toRetornoAlteracaoOutrosDadosRejeitada',
                  35: 'toRetornoConfirmacaoInclusaoBancoSacado',
                  36: 'toRetornoConfirmacaoAlteracaoBancoSacado',
                  37: 'toRetornoConfirmacaoExclusaoBancoSacado',
                  38: 'toRetornoEmissaoBloquetoBancoSacado',
                  39: 'toRetornoManutencaoSacadoRejeitada',
                  40: 'toRetornoEntradaTituloBancoSacadoRejeitada',
                  41: 'toRetornoManutencaoBancoSacadoRejeitada',
                  44: 'toRetornoBaixaOuLiquidacaoEstornada',
                  45: 'toRetornoRecebimentoInstrucaoAlterarDados',
                  46: 'toRetornoLiquidadoOnLine',
                  47: 'toRetornoEstornoLiquidacaoOnLine',
                  51: 'toRetornoTituloDDAReconhecidoPagador',
                  52: 'toRetornoTituloDDANaoReconhecidoPagador',
                  53: 'toRetornoTituloDDARecusadoCIP',
                  61: 'toRetornoConfirmacaoAlteracaoValorNominal',
                  62: 'toRetornoConfirmacaoAlteracaoValorPercentualMinimoMaximo'}
DESCRICOES240_CAIXA = {1: '01-Solicitação de Impressão de Títulos Confirmada',
                       2: '02-Entrada Confirmada',
                       3: '03-Entrada Rejeitada',
                       4: '04-Transferência de Carteira/Entrada',
                       5: '05-Transferência de Carteira/Baixa',
                       6: '06-Liquidação',
                       7: '07-Confirmação do Recebimento da Instrução de Desconto',
                       8: '08-Confirmação do Recebimento do Cancelamento do Desconto',
                       9: '09-Baixa',
                       12: '12-Confirmação Recebimento Instrução de Abatimento',
                       13: '13-Confirmação Recebimento Instrução de Cancelamento Abatimento',
                       14: '14-Confirmação Recebimento Instrução Alteração de Vencimento',
                       19: '19-Confirmação Recebimento Instrução de Protesto',
                       20: '20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto',
                       23: '23-Remessa a Cartório',
                       24: '24-Retirada de Cartório',
                       25: '25-Protestado e Baixado (Baixa por ter sido protestado)',
                       26: '26-Instrução Rejeitada',
                       27: '27-Confirmação do Pedido de Alteração de Outros Dados',
                       28: '28-Débito de Tarifas/Custas',
                       30: '30-Alteração de Dados Rejeitada',
                       35: '35-Confirmação de Inclusão Banco de Sacado',
                       36: '36-Confirmação de Alteração Banco de Sacado',
                       37: '37-Confirmação de Exclusão Banco de Sacado',
                       38: '38-Emissão de Bloquetos de Banco de Sacado',
                       39: '39-Manutenção de Sacado Rejeitada',
                       40: '40-Entrada de Título via Banco de Sacado Rejeitada',
                       41: '41-Manutenção de Banco de Sacado Rejeitada',
                       44: '44-Estorno de Baixa / Liquidação',
                       45: '45-Alteração de Dados',
                       46: '46-Liquidação On-line',
                       47: '47-Estorno de Liquidação On-line',
                       51: '51-Título DDA Reconhecido pelo Sacado',
                       52: '52-Título DDA Não Reconhecido pelo Sacado',
                       53: '53-Título DDA Recusado pela CIP',
                       61: '61-Confirmação de Alteração do Valor Nominal do Título',
                       62: '62-Confirmação de Alteração do Valor/Percentual Mínimo/Máximo'}
TIPOS400_CAIXA = {1: 'toRetornoRegistroConfirmado',
                  2: 'toRetornoBaixaManualConfirmada',
                  3: 'toRetornoAbatimentoConcedido',
                  4: 'toRetornoAbatimentoCancelado',
                  5: 'toRetornoVencimentoAlterado',
                  6: 'toRetornoAlteracaoUsoCedente',
                  7: 'toRetornoPrazoProtestoAlterado',
                  8: 'toRetornoPrazoDevolucaoAlterado',
                  9: 'toRetornoDadosAlterados',
                  10: 'toRetornoAlteracaoReemissaoBloquetoConfirmada',
                  11: 'toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada',
                  12: 'toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada',
                  20: 'toRetornoTituloEmSer',
                  21: 'toRetornoLiquidado',
                  22: 'toRetornoLiquidadoEmCartorio',
                  23: 'toRetornoBaixadoPorDevolucao',
                  25: 'toRetornoBaixaPorProtesto',
                  26: 'toRetornoEncaminhadoACartorio',
                  27: 'toRetornoProtestoSustado',
                  28: 'toRetornoEstornoProtesto',
                  29: 'toRetornoProtestoOuSustacaoEstornado',
                  30: 'toRetornoRecebimentoInstrucaoAlterarDados',
                  31: 'toRetornoTarifaDeManutencaoDeTitulosVencidos',
                  32: 'toRetornoOutrasTarifasAlteracao',
                  33: 'toRetornoEstornoBaixaLiquidacao',
                  34: 'toRetornoDebitoTarifas',
                  99: 'toRetornoRegistroRecusado'}
DESCRICOES400_CAIXA = {1: '01-Entrada Confirmada',
                       2: '02-Baixa Manual Confirmada',
                       3: '03-Abatimento Concedido',
                       4: '04-Abatimento Cancelado',
                       5: '05-Vencimento Alterado',
                       6: '06-Uso da Empresa Alterado',
                       7: '07-Prazo de Protesto Alterado',
                       8: '08-Prazo de Devolução Alterado',
                       9: '09-Alteração Confirmada',
                       10: '10-Alteração com Reemissão de Bloqueto Confirmada',
                       11: '11-Alteração da Opção de Protesto para Devolução Confirmada',
                       12: '12-Alteração da Opção de Devolução para Protesto Confirmada',
                       20: '20-Em Ser',
                       21: '21-Liquidação',
                       22: '22-Liquidação em Cartório',
                       23: '23-Baixa por Devolução',
                       25: '25-Baixa por Protesto',
                       26: '26-Título Enviado para Cartório',
                       27: '27-Sustação de Protesto',
                       28: '28-Estorno de Protesto',
                       29: '29-Estorno de Sustação de Protesto',
                       30: '30-Alteração de Título',
                       31: '31-Tarifa sobre Título Vencido',
                       32: '32-Outras Tarifas de Alteração',
                       33: '33-Estorno de Baixa / Liquidação',
                       34: '34-Tarifas Diversas',
                       99: '99-Rejeição do Título'}
NENHUM = "toTipoOcorrenciaNenhum"
# The codes that tell a title was paid.
PAGAMENTOS = {"240": {6, 17, 46}, "400": {21, 22}}


def tipo_caixa(layout, cod):
    return (TIPOS240_CAIXA if layout == "240" else TIPOS400_CAIXA).get(cod, NENHUM)


def descricao_lida(layout, cod):
    """The text of a code read: the kind's text when the kind writes back as that code
    (17 of CNAB 240 writes back as no code)."""
    tipos = TIPOS240_CAIXA if layout == "240" else TIPOS400_CAIXA
    descricoes = DESCRICOES240_CAIXA if layout == "240" else DESCRICOES400_CAIXA
    if cod in tipos and not (layout == "240" and cod == 17) and descricoes.get(cod):
        return descricoes[cod]
    return z(cod, 2) + " - Ocorrência sem descrição"


# A few reasons of each list (the texts as the bank lists them).
REJEICOES240 = {48: "48-CEP Inválido", 72: "72-Lote de serviço inválido", 99: "99-Código de DDD inválido",
                37: "37-Código para Protesto Inválido"}
LIQUIDACOES240 = {3: "03-Agências CAIXA", 5: "05-Compensação Convencional", 9: "09-Comandada Banco"}
TARIFAS240 = {1: "01-Tarifa de Extrato de Posição", 18: "18-Emissão de Bloqueto Pré-impresso CAIXA matricial"}
CANAIS = {3: "Agências CAIXA", 9: "Comandada Banco", 12: "Decurso Prazo - Cliente"}
REJEICOES400 = {25: "Dígito do Nosso Número não confere"}


def motivo_caixa(layout, tipo, m):
    outros = "%02d - Outros Motivos" % m
    if layout == "240":
        if tipo in ("toRetornoAlteracaoOutrosDadosRejeitada", "toRetornoInstrucaoRejeitada",
                    "toRetornoRegistroConfirmado", "toRetornoRegistroRecusado"):
            return REJEICOES240.get(m, outros)
        if tipo in ("toRetornoBaixado", "toRetornoLiquidado"):
            return LIQUIDACOES240.get(m, outros)
        if tipo == "toRetornoDebitoTarifas":
            return TARIFAS240.get(m, outros)
        return ""
    if tipo == "toRetornoRegistroRecusado":
        return REJEICOES400.get(m, "")
    return ""


# ---------------------------------------------------------------- slips

def dv11(texto):
    """The published modulo 11: weights 2 to 9 from the right, 11 minus the remainder,
    0 for 10 and 11."""
    return calc(texto, 2, 9, 0, 1)[2]


def sete_digitos(d):
    v, lote = d.get("versao", 50), d.get("versao_lote", 30)
    return v == 7 or (v == 107 and lote == 67)


def codigo_caixa(ced, d):
    return z(int(digitos(ced["codigo"]) or 0), 7 if sete_digitos(d) else 6)


def modalidade(t):
    banco = t.get("envio") == "banco"
    return {"RG": "11" if banco else "14", "SR": "21" if banco else "24"}[t["carteira"]]


def nosso_caixa(t):
    return modalidade(t) + z(seq(t), 15)


def campo_livre(ced, t, d):
    cod = codigo_caixa(ced, d)
    prefixo = cod if sete_digitos(d) else cod + str(dv11(cod))
    nn = nosso_caixa(t)
    # Beneficiary (7), own number 3-5, its kind of collection, 6-8, who issues it, 9-17.
    livre = prefixo + nn[2:5] + nn[0] + nn[5:8] + nn[1] + nn[8:17]
    return livre + str(dv11(livre))


def boleto_caixa(ced, t, d):
    nn = nosso_caixa(t)
    dv = str(dv11(nn))
    corpo = "104" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10) + campo_livre(ced, t, d)
    saida = saida_boleto(barras_de(corpo), dv, nn + "-" + dv)
    cod = codigo_caixa(ced, d)
    saida["cedente"] = digitos(ced["agencia"]).rjust(5, "0")[-4:] + "/" + ced["codigo"] + "-" + str(dv11(cod))
    return saida


# ---------------------------------------------------------------- remittances, transcribed

ESP400 = {"DM": "01", "NP": "02", "DS": "03", "NS": "05", "LC": "06", "OU": "09"}
ESP240 = ["CH", "DM", "DMI", "DS", "DSI", "DR", "LC", "NCC", "NCE", "NCI", "NCR", "NP", "NPR", "TM", "TS", "NS",
          "RC", "FAT", "ND", "AP", "ME", "PC", "NF", "DD", "CPR"]
EMISSAO400 = {"cliente": "20", "banco_emite": "11"}
EMISSAO240 = {"cliente": "20", "banco_emite": "11", "banco_reemite": "41", "banco_nao_reemite": "50"}


def dias(de, ate):
    return (datetime.date.fromisoformat(ate[:10]) - datetime.date.fromisoformat(de[:10])).days


def depois(t, campo):
    return bool(t.get(campo)) and t[campo] > t["vencimento"]


def especie240(e):
    e = (e or "DM").upper()
    return z(ESP240.index(e) + 1, 2) if e in ESP240 else "99"


def registros_400(d):
    ced, agora = d["cedente"], d["agora"]
    sete = sete_digitos(d)
    cod = codigo_caixa(ced, d)
    ag4 = z(int(digitos(ced["agencia"])), 4)
    tipo = "01" if len(digitos(ced["cnpjcpf"])) == 11 else "02"
    recs = [[(1, 11, "01REMESSA01"), (12, 26, a("COBRANCA", 15)), (27, 30, ag4), (31, 37, a(cod, 7)),
             (38, 46, " " * 9), (47, 76, maiusculas(a(ced["nome"], 30))), (77, 79, "104"),
             (80, 94, a("C ECON FEDERAL", 15)), (95, 100, data(agora, "ddmmyy")), (101, 103, "007" if sete else "   "),
             (104, 389, " " * 286), (390, 394, z(d["remessa"], 5)), (395, 400, "000001")]]
    for t in d["titulos"]:
        s = t["sacado"]
        mod = modalidade(t)
        campo = "0" * 15 if mod == "11" else nosso_caixa(t)[2:]
        juros = data(t["data_juros"], "ddmmyy") if cents(t, "juros") > 0 and t.get("data_juros") else "000000"
        if cents(t, "desconto") > 0:
            desc = "777777" if not t.get("data_desconto") or t["data_desconto"] <= "2000-01-01" else \
                data(t["data_desconto"], "ddmmyy")
        else:
            desc = "000000"
        multa = float(t.get("multa") or 0) > 0
        dmulta = (data(t["data_multa"], "ddmmyy") if t.get("data_multa") else juros) if multa else "000000"
        if depois(t, "data_protesto"):
            prazo = z(dias(t["vencimento"], t["data_protesto"]), 2)
        elif depois(t, "data_baixa"):
            prazo = z(dias(t["vencimento"], t["data_baixa"]), 2)
        else:
            prazo = "99"
        from decimal import Decimal, ROUND_HALF_EVEN
        valor_multa = int((Decimal(t["valor"]) * Decimal(t.get("multa") or "0")).quantize(Decimal(1),
                                                                                           rounding=ROUND_HALF_EVEN))
        cod_desc = ("2" if t.get("tipo_desconto") == "percentual" else "1") if cents(t, "desconto") > 0 else "0"
        ident = ("000" + cod) if sete else (ag4 + cod)
        end = "%s, %s %s" % (s.get("logradouro", "").strip(), s.get("numero", "").strip(),
                             s.get("complemento", "").strip())
        recs.append([
            (1, 1, "1"), (2, 3, tipo), (4, 17, z(digitos(ced["cnpjcpf"]), 14)), (18, 27, ident),
            (28, 29, EMISSAO400[ced.get("respon", "cliente")]), (30, 31, "00"),
            (32, 56, maiusculas(a(t.get("seu_numero"), 25))), (57, 58, mod), (59, 73, campo), (74, 77, " " * 4),
            (78, 83, juros), (84, 84, cod_desc), (85, 106, " " * 22), (107, 108, "01"), (109, 110, "01"),
            (111, 120, maiusculas(a(t["documento"], 10))), (121, 126, data(t["vencimento"], "ddmmyy")),
            (127, 139, z(centavos(t["valor"]), 13)), (140, 142, "104"), (143, 147, "00000"),
            (148, 149, ESP400.get(t.get("especie", "DM"), "00")), (150, 150, "A" if t.get("aceite") else "N"),
            (151, 156, data(t.get("data_documento"), "ddmmyy")),
            (157, 160, "0100" if depois(t, "data_protesto") else "0200"), (161, 173, z(cents(t, "juros"), 13)),
            (174, 179, desc), (180, 192, z(cents(t, "desconto"), 13)), (193, 205, z(cents(t, "iof"), 13)),
            (206, 218, z(cents(t, "abatimento"), 13)),
            (219, 220, "01" if s.get("pessoa", "fisica") == "fisica" else "02"),
            (221, 234, z(digitos(s.get("cnpjcpf")) or 0, 14)), (235, 274, maiusculas(a(s["nome"], 40))),
            (275, 314, maiusculas(a(end, 40))), (315, 326, maiusculas(a(s.get("bairro"), 12))),
            (327, 334, z(digitos(s.get("cep")) or 0, 8)), (335, 349, maiusculas(a(s.get("cidade", "").strip(), 15))),
            (350, 351, maiusculas(a(s.get("uf"), 2))), (352, 357, dmulta), (358, 367, z(valor_multa, 10)),
            (368, 389, maiusculas(a((s.get("avalista") or {}).get("nome"), 22))),
            (390, 391, z(int(t.get("instrucao3") or 0), 2)), (392, 393, prazo), (394, 394, "1"),
            (395, 400, z(len(recs) + 1, 6))])
        msg = t.get("mensagem", [])
        if msg:
            linhas = "".join(maiusculas(a(msg[i] if i < len(msg) else "", 40)) for i in range(6))
            recs.append([
                (1, 1, "2"), (2, 3, tipo), (4, 17, z(digitos(ced["cnpjcpf"]), 14)), (18, 21, ag4),
                (22, 28, a(cod, 7)), (29, 56, " " * 28), (57, 58, mod), (59, 73, campo), (74, 106, " " * 33),
                (107, 108, "01"), (109, 110, "01"), (111, 139, " " * 29), (140, 142, "104"), (143, 382, linhas),
                (383, 394, " " * 12), (395, 400, z(len(recs) + 1, 6))])
    recs.append([(1, 1, "9"), (2, 394, " " * 393), (395, 400, z(len(recs) + 1, 6))])
    return recs


def registros_240(d):
    ced, agora = d["cedente"], d["agora"]
    versao, lote = d.get("versao", 50), d.get("versao_lote", 30)
    sete = sete_digitos(d)
    cod = codigo_caixa(ced, d)
    cod7 = cod.ljust(7, "0")
    cnpj, ag = digitos(ced["cnpjcpf"]), z(int(digitos(ced["agencia"])), 5)
    agdv = ced.get("agencia_digito") or "0"
    tipo = "1" if len(cnpj) == 11 else "2"
    recs = [[(1, 3, "104"), (4, 7, "0000"), (8, 8, "0"), (9, 17, " " * 9), (18, 18, tipo), (19, 32, z(cnpj, 14)),
             (33, 52, "0" * 20), (53, 57, ag), (58, 58, agdv), (59, 65, cod7), (66, 71, "0" * 6), (72, 72, "0"),
             (73, 102, a(ced["nome"], 30)), (103, 132, a("CAIXA ECONOMICA FEDERAL", 30)), (133, 142, " " * 10),
             (143, 143, "1"), (144, 151, data(agora, "ddmmyyyy")), (152, 157, data(agora, "hhnnss")),
             (158, 163, z(d["remessa"], 6)), (164, 166, z(versao, 3)), (167, 171, "0" * 5), (172, 191, " " * 20),
             (192, 211, a("REMESSA-TESTE" if d.get("homologacao") else "REMESSA-PRODUCAO", 20)),
             (212, 240, " " * 29)],
            [(1, 3, "104"), (4, 7, "0001"), (8, 8, "1"), (9, 9, "R"), (10, 11, "01"), (12, 13, "00"),
             (14, 16, z(lote, 3)), (17, 17, " "), (18, 18, tipo), (19, 33, z(cnpj, 15)), (34, 40, cod7),
             (41, 53, "0" * 13), (54, 58, ag), (59, 59, agdv), (60, 65, "000000" if sete else cod),
             (66, 72, "0" * 7), (73, 73, "0"), (74, 103, a(ced["nome"], 30)), (104, 183, " " * 80),
             (184, 191, z(d["remessa"], 8)), (192, 199, data(agora, "ddmmyyyy")), (200, 207, "0" * 8),
             (208, 240, " " * 33)]]
    n, total = 0, 0
    for t in d["titulos"]:
        s, msg = t["sacado"], t.get("mensagem", [])
        av = s.get("avalista") or {}
        juros = cents(t, "juros") > 0
        desconto = cents(t, "desconto") > 0
        multa = float(t.get("multa") or 0) > 0
        protesto = bool(t.get("data_protesto")) and dias(t["vencimento"], t["data_protesto"]) > 0
        baixa = depois(t, "data_baixa")
        venc = datetime.date.fromisoformat(t["vencimento"])
        cab = lambda k, seg: cabeca_240("104", n + k, seg, "01")
        recs.append(cab(1, "P") + [
            (18, 22, ag), (23, 23, agdv), (24, 30, cod7), (31, 40, "0" * 10), (41, 42, modalidade(t)),
            (43, 57, nosso_caixa(t)[2:]), (58, 58, "1"), (59, 59, "1"), (60, 60, "2"),
            (61, 62, EMISSAO240[ced.get("respon", "cliente")]), (63, 73, a(t["documento"], 11)), (74, 77, " " * 4),
            (78, 85, data(t["vencimento"], "ddmmyyyy")), (86, 100, z(centavos(t["valor"]), 15)),
            (101, 105, "0" * 5), (106, 106, "0"), (107, 108, especie240(t.get("especie"))),
            (109, 109, "A" if t.get("aceite") else "N"), (110, 117, data(t.get("data_documento"), "ddmmyyyy")),
            (118, 118, (t.get("codigo_mora") or "")[:1] or ("1" if juros else "3")),
            (119, 126, data(t["data_juros"], "ddmmyyyy") if juros and t.get("data_juros") else "0" * 8),
            (127, 141, z(cents(t, "juros"), 15)),
            (142, 142, ("2" if t.get("tipo_desconto") == "percentual" else "1") if desconto else "0"),
            (143, 150, data(t["data_desconto"], "ddmmyyyy") if desconto and t.get("data_desconto") else "0" * 8),
            (151, 165, z(cents(t, "desconto"), 15)), (166, 180, z(cents(t, "iof"), 15)),
            (181, 195, z(cents(t, "abatimento"), 15)), (196, 220, a(t.get("seu_numero") or t["documento"], 25)),
            (221, 221, "1" if protesto else "3"),
            (222, 223, z(dias(t["vencimento"], t["data_protesto"]) if protesto else 0, 2)),
            (224, 224, "2" if depois(t, "data_protesto") and not baixa else "1"),
            (225, 227, z(dias(t["vencimento"], t["data_baixa"]) if baixa else 0, 3)), (228, 229, "09"),
            (230, 239, "0" * 10), (240, 240, " ")])
        recs.append(cab(2, "Q") + [
            (18, 18, "2" if s.get("pessoa") == "juridica" else "1"), (19, 33, z(digitos(s.get("cnpjcpf")) or 0, 15)),
            (34, 73, a(s["nome"], 40)),
            (74, 113, a(" ".join([s.get("logradouro", ""), s.get("numero", ""), s.get("complemento", "")]), 40)),
            (114, 128, a(s.get("bairro"), 15)), (129, 136, z(digitos(s.get("cep")) or 0, 8)),
            (137, 151, a(s.get("cidade"), 15)), (152, 153, a(s.get("uf"), 2)),
            (154, 154, "0" if not av.get("nome") else ("2" if av.get("pessoa") == "juridica" else "1")),
            (155, 169, z(digitos(av.get("cnpjcpf")) or 0, 15)), (170, 209, a(av.get("nome"), 40)),
            (210, 212, "   " if versao == 50 else "000"), (213, 240, " " * 28)])
        dmulta = (data(t["data_multa"], "ddmmyyyy") if t.get("data_multa") else
                  (venc + datetime.timedelta(days=1)).strftime("%d%m%Y")) if multa else "0" * 8
        recs.append(cab(3, "R") + [
            (18, 18, "0"), (19, 41, "0" * 23), (42, 42, "0"), (43, 65, "0" * 23),
            (66, 66, ("1" if t.get("multa_fixa") else "2") if multa else "0"), (67, 74, dmulta),
            (75, 89, z(centavos(t.get("multa") or 0) if multa else 0, 15)), (90, 179, " " * 90),
            (180, 229, a(s.get("email"), 50)), (230, 240, " " * 11)])
        k = 3
        if msg:
            k = 4
            if len(msg) < 3:
                texto = msg[0] if len(msg) == 1 else msg[0] + " / " + msg[1]
                recs.append(cab(4, "S") + [(18, 18, "2"), (19, 20, "00"), (21, 160, a(texto, 140)), (161, 162, "00"),
                                           (163, 240, " " * 78)])
            else:
                linhas = "".join(a(msg[i] if i < len(msg) else "", 40) for i in range(2, 7))
                recs.append(cab(4, "S") + [(18, 18, "3"), (19, 218, linhas), (219, 240, " " * 22)])
        n += k
        total += centavos(t["valor"])
    recs.append([(1, 3, "104"), (4, 7, "0001"), (8, 8, "5"), (9, 17, " " * 9), (18, 23, z(n + 2, 6)),
                 (24, 29, z(len(d["titulos"]), 6)), (30, 46, z(total, 17)), (47, 92, "0" * 46), (93, 240, " " * 148)])
    recs.append([(1, 3, "104"), (4, 7, "9999"), (8, 8, "9"), (9, 17, " " * 9), (18, 23, "000001"),
                 (24, 29, z(n + 4, 6)), (30, 240, " " * 211)])
    return recs


# ---------------------------------------------------------------- returns

# CNAB 240: the reason at 214-215 of codes 02, 03, 26 and 30; the settlement channel and
# the way paid (216-217) of codes 06, 09 and 17; segments W with their own code and
# reason after some.
MOTIVO240 = {2: 0, 3: 48, 26: 72, 30: 99}
CANAL240 = {6: (3, 1), 9: (9, 2), 17: (12, 0)}
SEGMENTO_W = {3: (3, "37"), 6: (6, "05"), 28: (28, "18"), 30: (30, "00")}
# CNAB 400: the refusal's reason at 80-81.
MOTIVO400 = {99: 25}


def codigos(layout):
    return sorted(TIPOS240_CAIXA if layout == "240" else TIPOS400_CAIXA) + [99 if layout == "240" else 77]


def retorno(layout, d):
    ced = d["cedente"]
    hoje = datetime.datetime.fromisoformat(d["agora"])
    cnpj, ag = digitos(ced["cnpjcpf"]), z(int(digitos(ced["agencia"])), 4)
    cod = z(int(digitos(ced["codigo"])), 6)
    linhas, esperado = [], []
    if layout == "400":
        linhas.append(monta([(1, 11, "02RETORNO01"), (12, 26, a("COBRANCA", 15)), (27, 30, ag), (31, 37, a(cod, 7)),
                             (38, 46, " " * 9), (47, 76, a(ced["nome"], 30)), (77, 79, "104"),
                             (80, 94, a("C ECON FEDERAL", 15)), (95, 100, hoje.strftime("%d%m%y")),
                             (101, 389, " " * 289), (390, 394, z(d["arquivo"], 5)), (395, 400, "000001")], 400))
    else:
        v047 = d.get("versao_retorno") == "047"
        conta = [(59, 64, "0" + cod[:5]), (65, 65, cod[5]), (66, 72, " " * 7)] if v047 else \
            [(59, 63, cod[:5]), (64, 64, cod[5]), (65, 72, " " * 8)]
        linhas.append(monta([(1, 3, "104"), (4, 7, "0000"), (8, 8, "0"), (9, 17, " " * 9), (18, 18, "2"),
                             (19, 32, z(cnpj, 14)), (33, 52, "0" * 20), (53, 57, z(ag, 5))] + [(58, 58, "0")] + conta +
                            [(73, 102, a(ced["nome"], 30)), (103, 132, a("CAIXA ECONOMICA FEDERAL", 30)),
                             (133, 142, " " * 10), (143, 143, "2"), (144, 151, hoje.strftime("%d%m%Y")),
                             (152, 157, "120000"), (158, 163, z(d["arquivo"], 6)),
                             (164, 166, "047" if v047 else "050"), (167, 240, " " * 74)], 240))
        linhas.append(monta([(1, 3, "104"), (4, 7, "0001"), (8, 8, "1"), (9, 17, "T01  030 "), (18, 18, "2"),
                             (19, 33, z(cnpj, 15)), (34, 191, " " * 158), (192, 199, hoje.strftime("%d%m%Y")),
                             (200, 207, hoje.strftime("%d%m%Y")), (208, 240, " " * 33)], 240))
    for i, cod_oc in enumerate(codigos(layout)):
        s = 100 + i
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor = 10000 + 111 * i
        pago = valor + 50 if cod_oc in PAGAMENTOS[layout] else 0
        tipo = tipo_caixa(layout, cod_oc)
        mot_cod, mot_txt, liquidacao = [], [], ""
        if layout == "400":
            m = MOTIVO400.get(cod_oc, 0) if tipo == "toRetornoRegistroRecusado" else 0
            if m:
                mot_cod, mot_txt = [str(m)], [motivo_caixa("400", tipo, m)]
            linhas.append(monta([
                (1, 1, "1"), (2, 3, "02"), (4, 17, z(cnpj, 14)), (18, 31, " " * 14), (32, 56, a("SN%d" % i, 25)),
                (57, 58, "14"), (59, 73, z(s, 15)), (74, 79, " " * 6), (80, 81, z(m, 2)), (82, 108, " " * 27),
                (109, 110, z(cod_oc, 2)), (111, 116, hoje.strftime("%d%m%y")), (117, 126, a("DOC%d" % i, 10)),
                (127, 146, " " * 20), (147, 152, venc.strftime("%d%m%y")), (153, 165, z(valor, 13)),
                (166, 175, " " * 10), (176, 188, z(250, 13)), (189, 214, " " * 26), (215, 227, z(0, 13)),
                (228, 240, z(0, 13)), (241, 253, z(0, 13)), (254, 266, z(pago, 13)),
                (267, 279, z(50 if pago else 0, 13)), (280, 292, z(0, 13)), (293, 293, " "),
                (294, 299, hoje.strftime("%d%m%y") if pago else "000000"), (300, 394, " " * 95),
                (395, 400, z(len(linhas) + 1, 6))], 400))
        else:
            n = len(linhas) - 1
            campo = "    "
            if cod_oc in CANAL240:
                canal, forma = CANAL240[cod_oc]
                campo = z(canal, 2) + z(forma, 2)
                liquidacao = z(canal, 2)
            elif cod_oc in MOTIVO240:
                m = MOTIVO240[cod_oc]
                campo = z(m, 2) + "  "
                if m:
                    mot_cod, mot_txt = [str(m)], [motivo_caixa("240", tipo, m)]
            linhas.append(monta(cabeca_240("104", n, "T", z(cod_oc, 2)) + [
                (18, 39, " " * 22), (40, 41, "14"), (42, 56, z(s, 15)), (57, 58, "  "), (59, 69, a("DOC%d" % i, 11)),
                (70, 73, " " * 4), (74, 81, venc.strftime("%d%m%Y")), (82, 96, z(valor, 15)), (97, 99, "000"),
                (100, 104, "01234"), (105, 105, " "), (106, 130, a("SN%d" % i, 25)), (131, 132, "09"),
                (133, 133, "2"), (134, 148, z(cnpj, 15)), (149, 188, a("PAGADOR %d" % i, 40)),
                (189, 198, " " * 10), (199, 213, z(250, 15)), (214, 217, campo), (218, 240, " " * 23)], 240))
            linhas.append(monta(cabeca_240("104", n + 1, "U", z(cod_oc, 2)) + [
                (18, 32, z(50 if pago else 0, 15)), (33, 47, z(0, 15)), (48, 62, z(0, 15)), (63, 77, z(0, 15)),
                (78, 92, z(pago, 15)), (93, 107, z(pago, 15)), (108, 122, z(0, 15)), (123, 137, z(0, 15)),
                (138, 145, hoje.strftime("%d%m%Y")), (146, 153, hoje.strftime("%d%m%Y") if pago else "0" * 8),
                (154, 240, " " * 87)], 240))
            if cod_oc in SEGMENTO_W:
                cod_w, mot_w = SEGMENTO_W[cod_oc]
                linhas.append(monta(cabeca_240("104", n + 2, "W", z(cod_w, 2)) + [
                    (18, 28, " " * 11), (29, 30, mot_w), (31, 240, " " * 210)], 240))
                mot_cod.append(mot_w)
                mot_txt.append(motivo_caixa("240", tipo_caixa("240", cod_w), int(mot_w)))
        esperado.append({
            "tipo": tipo, "codigo": z(cod_oc, 2), "descricao": descricao_lida(layout, cod_oc), "motivos": mot_cod,
            "descricoes": mot_txt, "nosso_numero": s, "valor": "%d.%02d" % (valor // 100, valor % 100),
            "pago": "%d.%02d" % (pago // 100, pago % 100), "vencimento": venc.isoformat(), "documento": "DOC%d" % i,
            "pagamento": cod_oc in PAGAMENTOS[layout], "liquidacao": liquidacao})
    if layout == "400":
        linhas.append("9" + "2" + "01" + "104" + " " * 387 + z(len(linhas) + 1, 6))
    else:
        linhas.append("104" + "0001" + "5" + " " * 9 + z(len(linhas), 6) + " " * 217)
        linhas.append("104" + "9999" + "9" + " " * 9 + "000001" + z(len(linhas) + 1, 6) + "0" * 6 + " " * 205)
    return linhas, esperado


def main(args):
    principal(args, boleto_caixa, lambda layout, d: registros_400(d) if layout == "400" else registros_240(d),
              retorno)
