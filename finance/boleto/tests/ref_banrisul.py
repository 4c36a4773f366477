#!/usr/bin/env python3
"""The reference of Banrisul (041): its slips from the bank's published rules (the own
number's two check digits: modulo 10, then modulo 11 with weights 2 to 7, the first
digit raised on a remainder of 1), its CNAB 400 and CNAB 240 remittances (layout
versions up to 102 and from 103, segment R only with a fine) field by field, and
returns with every occurrence code of the bank's table (the CNAB 240 "AB" included), read
by the bank's own readers. Subcommands as ref_brasil.py's.
"""
import datetime
from decimal import Decimal, ROUND_HALF_EVEN

from boleto_ref import a, centavos, data, digitos, fator_vencimento, maiusculas, monta, z
from ref_brasil import barras_de, cabeca_240, cents, principal, saida_boleto, seq

# ---------------------------------------------------------------- codes

TIPOS240 = {4: "toRetornoTransferenciaCarteira", 5: "toRetornoReembolsoDevolucaoDescontoVendor", 7: "toRetornoLiquidadoParcialmente", 9: "toRetornoBaixado", 11: "toRetornoTituloEmSer", 15: "toRetornoProtestoImediatoFalencia", 17: "toRetornoLiquidadoAposBaixaOuNaoRegistro", 24: "toRetornoReservado", 25: "toRetornoBaixaPorProtesto", 26: "toRetornoInstrucaoRejeitada", 27: "toRetornoDadosAlterados", 28: "toRetornoDebitoTarifas", 30: "toRetornoAlteracaoDadosRejeitados"}

TIPOS400 = {4: "toRetornoBaixaLiquidadoEdital", 7: "toRetornoLiquidadoParcialmente", 8: "toRetornoLiquidadoSaldoRestante", 10: "toRetornoBaixadoInstAgencia", 15: "toRetornoLiquidadoEmCartorio", 16: "toRetornoDadosAlterados", 18: "toRetornoAlteracaoInstrucao", 21: "toRetornoAguardandoAutorizacaoProtestoEdital", 22: "toRetornoProtestoSustado", 25: "toRetornoBaixadoPorDevolucao", 26: "toRetornoDevolvidoPeloCartorio", 30: "toRetornoCobrancaCreditar", 31: "toRetornoTransitoPagoCartorio", 32: "toRetornoReembolsoTransferenciaDescontoVendor", 33: "toRetornoReembolsoDevolucaoDescontoVendor", 34: "toRetornoReembolsoNaoEfetuado", 40: "toRetornoBaixaPorProtesto", 41: "toRetornoDespesasProtesto", 42: "toRetornoRecebimentoInstrucaoAlterarDados", 43: "toRetornoRelacaoDeTitulos", 44: "toRetornoDebitoMensalTarifasManutencaoTitulosVencidos", 45: "toRetornoSustacaoEnvioCartorio", 46: "toRetornoDebitoTarifas", 47: "toRetornoPagadorDDA", 68: "toRetornoAcertoDadosRateioCredito", 69: "toRetornoCancelamentoDadosRateio"}

TIPOS_COMUNS = {2: "toRetornoRegistroConfirmado", 3: "toRetornoRegistroRecusado", 6: "toRetornoLiquidado", 12: "toRetornoAbatimentoConcedido", 13: "toRetornoAbatimentoCancelado", 14: "toRetornoVencimentoAlterado", 19: "toRetornoRecebimentoInstrucaoProtestar", 20: "toRetornoInstrucaoCancelada", 23: "toRetornoEntradaEmCartorio", 999: "toRetornoEmTransito"}

DESC240 = {
    2: "02–Entrada Confirmada",
    3: "03–Entrada Rejeitada",
    4: "04–Reembolso e Transf. ou Transf. de Carteira",
    5: "05–Reembolso e Devolucao Desconto e Vendor",
    6: "06–Liquidação",
    9: "09–Baixa",
    11: "11–Títulos em Carteira (em ser)",
    12: "12–Confirmação Recebimento Instrução de Abatimento",
    13: "13–Confirmação Recebimento Instrução de Cancelamento Abatimento",
    14: "14–Confirmação Recebimento Instrução Alteração de Vencimento",
    15: "15–Confirmação de Protesto Imediato por Falencia",
    17: "17–Liquidação Após Baixa ou Liquidação Título Não Registrado",
    19: "19–Confirmação Recebimento Instrução de Protesto",
    20: "20–Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto",
    23: "23–Remessa a Cartório",
    24: "24–Reservado",
    25: "25–Protestado e Baixado",
    26: "26–Instrução Rejeitada",
    27: "27–Confirmação do Pedido de Alteração de Outros Dados",
    28: "28–Débito de Tarifas/Custo",
    30: "30–Alteração de Dados Rejeitada",
    999: "AB – Cobrança a Creditar (em trânsito)*",
}

DESC400 = {
    2: "02–Confirmação de entrada",
    3: "03–Entrada Rejeitada",
    4: "04-Baixa de Título Liquidado por Edital",
    6: "06-Liquidação Normal",
    7: "07-Liquidação Parcial",
    8: "08-Baixa por Pagamento, Liquidação pelo Saldo",
    9: "09-Devolução Automática",
    10: "10-Baixado Conforme Instruções",
    11: "11-Arquivo Levantamento",
    12: "12-Concessão de Abatimento",
    13: "13-Cancelamento de Abatimento",
    14: "14-Vencimento Alterado",
    15: "15-Pagamento em Cartório",
    16: "16-Alteração de Dados",
    18: "18-Alteração de Instruções",
    19: "19-Confirmação de Instrução Protesto",
    20: "20-Confirmação de Instrução para Sustar Protesto",
    21: "21-Aguardando Autorização para Protesto por Edital",
    22: "22-Protesto Sustado por Alteração de Vencimento e Prazo de Cartório",
    23: "23-Confirmação da Entrada em Cartório",
    25: "25-Devolução, Liquidado Anteriormente",
    26: "26-Devolvido pelo Cartório - Erro de Informação",
    30: "30-Cobrança a Creditar",
    31: "31-Título em Trânsito pago em Cartório",
    32: "32-Reembolso e Transferência Desconto e Vendor ou Carteira em Garantia",
    33: "33-Reembolso e Devolução Desconto e Vendor",
    34: "34-Reembolso não Efetuado por Falta de Saldo",
    40: "40-Baixa de Títulos Protestados",
    41: "41-Despesas de Aponte",
    42: "42-Alteração de Título",
    43: "43-Relação de Títulos",
    44: "44-Manutenção Mensal",
    45: "45-Sustação de Cartório e Envio de Título a Cartório",
    46: "46-Fornecimento de Formulário Pré-Impresso",
    47: "47-Confirmação de Entrada-Pagador DDA",
    68: "68-Acerto dos Dados do Rateio de Crédito",
    69: "69-Cancelamento dos Dados do Rateio",
}

REJEICOES = {
    1: "01-Código do Banco inválido",
    2: "02-Agencia/Conta/Numero de controle - Invalido cobranca partilhada",
    4: "04-Código do movimento nao permitido para a carteira",
    5: "05-Código do movimento inválido",
    8: "08-Nosso Número inválido",
    9: "09-Nosso Número duplicado",
    10: "10-Carteira inválida",
    15: "15-Características da cobrança incompatíveis - Analisar motivos(*)",
    16: "16-Data de vencimento inválida - Analisar motivos(*)",
    17: "17-Data de vencimento anterior a data de emissão",
    18: "18-Vencimento fora do prazo de operação",
    20: "20-Valor do título inválido (não numérico)",
    21: "21-Espécie de título inválida (arquivo de registro)",
    23: "23-Aceite inválido - verifica conteúdo válido",
    24: "24-Data de emissão inválida - verifica se a data é numérica e se está no formato válido",
    25: "25-Data de emissão posterior à data de processamento",
    26: "26-Código de juros de mora inválido",
    27: "27-Valor/Taxa de juros de mora inválido",
    28: "28-Código de desconto inválido",
    29: "29-Valor do desconto maior ou igual ao valor do título",
    30: "30-Desconto a conceder não confere - Analisar motivos(*)",
    32: "32-Valor de IOF inválido - Analisar motivos(*)",
    33: "33-Valor do abatimento inválido - Analisar motivos(*)",
    34: "34-Valor do abatimento maior ou igual ao valor do título",
    37: "37-Código para protesto inválido - rejeita o título se o campo for diferente de branco,0,1 ou 3",
    38: "38-Prazo para protesto inválido - se o código for 1 verifica se o campo é numérico",
    39: "39-Pedido de protesto não permitido para o título - não permite protesto para as carteiras R,S,N e X",
    40: "40-Título com ordem de protesto emitida (para retorno de alteração)",
    41: "41-Pedido de cancelamento/sustação de protesto inválido",
    42: "42-Código para baixa/devolução ou instrução inválido - verifica se o código é branco,0,1 ou 2",
    43: "43-Prazo para baixa/devolução inválido - se o código é 1 verifica se o campo prazo é numérico",
    44: "44-Código da moeda inválido",
    45: "45-Nome do Pagador inválido ou alteração do Pagador não permitida",
    46: "46-Tipo/número de inscrição do Pagador inválido",
    47: "47-Endereço não informado ou alteração de endereço não permitida",
    48: "48-CEP inválido ou alteração de CEP não permitida",
    49: "49-CEP sem praça de cobrança ou alteração de cidade não permitida",
    50: "50-CEP referente a um Banco correspondente",
    52: "52-UF inválida ou alteração de UF não permitida",
    53: "53-Tipo/número de inscrição do Sacador/Avalista inválido",
    54: "54-Sacador/Avalista não informado - para a espécie AD o nome do Sacador é obrigatório",
    57: "57-Código da multa inválido",
    58: "58-Data da multa inválida",
    59: "59-Valor/Percentual da multa inválido",
    60: "60-Movimento para título não cadastrado - alteração ou devolução",
    62: "62-Tipo de impressão inválido - Segmento 3S - Analisar motivos(*)",
    63: "63-Entrada de título já cadastrado",
    79: "79-Data de juros de mora inválido - valida data ou prazo na instrução de juros",
    80: "80-Data do documento inválida - valida data ou prazo da instrução de desconto",
    81: "81-CEP inválido do Sacador",
    83: "83-Tipo/número de inscrição do Sacador inválido",
    84: "84-Sacador não informado",
    86: "86-Seu número inválido (para retorno de alteração)",
}

BAIXAS = {
    9: "Comandado Banco",
    10: "Comandado cliente Arquivo",
    11: "Comandado cliente On-Line",
    12: "Decurso prazo - cliente",
}

TARIFAS = {
    1: "Tarifa de extrato de posição",
    2: "Tarifa de manutenção de título vencido",
    3: "Tarifa de sustação e envio para cartório",
    4: "Tarifa de protesto",
    5: "Tarifa de outras instruções",
    6: "Tarifa de outras ocorrências(Registro/Liquidação)",
    7: "Tarifa de envio de duplicata ao sacado",
    8: "Custas de protesto",
    9: "Custas de Sustação de Protesto",
    10: "Custas do cartório distribuidor",
    11: "Reservado",
}

LIQUIDACOES = {
    1: "Por saldo - Reservado",
    2: "Por conta (parcial)",
    3: "No próprio banco",
    4: "Compensação Eletrônica",
    5: "Compensação Convencional",
    6: "Por meio Eletrônico",
    7: "Reservado",
    8: "Em Cartório",
}

EM_SER = {
    70: "Título não selecionado por erro no CNPJ/CPF ou endereço",
    76: "Banco aguarda cópia autenticada do documento",
    77: "Título selecionado falta seu número",
    78: "Título rejeitado pelo cartório por estar irregular",
    79: "Título não selecionado - praça não atendida",
    80: "Cartório aguarda autorização para protestar por edital",
    90: "Protesto sustado por solicitação do cedente",
    91: "Protesto sustado por alteração no vencimento",
    92: "Aponte cobrado de título sustado",
    93: "Protesto sustado por alteração no prazo do protesto",
    95: "Entidade Pública",
    97: "Título em cartório",
}
OUTRAS = "toRetornoOutrasOcorrencias"
# The codes of a payment: settled (in part, by balance, at the notary's, by edict, in
# transit paid at the notary's) and settled after a write-off.
PAGAMENTOS = {"400": {4, 6, 7, 8, 15, 31}, "240": {6, 7, 17}}


def tipo_banrisul(layout, cod):
    return (TIPOS240 if layout == "240" else TIPOS400).get(cod) or TIPOS_COMUNS.get(cod) or OUTRAS


def descricao_banrisul(layout, cod):
    t = (DESC240 if layout == "240" else DESC400).get(cod)
    if t is not None:
        return t
    return ("AB" if cod == 999 else "%02d" % cod) + " - Ocorrência sem descrição"


def motivo_banrisul(tipo, codigo):
    c = codigo.strip()
    n = int(c) if c.isdigit() else 0
    outros = "%02d - Outros Motivos" % n
    if tipo in ("toRetornoAlteracaoDadosRejeitados", "toRetornoInstrucaoRejeitada", "toRetornoRegistroRecusado"):
        return REJEICOES.get(n, outros) if n else outros
    if tipo == "toRetornoBaixado":
        return "Baixa por pagamento" if c == "AA" else (BAIXAS.get(n, outros) if n else outros)
    if tipo == "toRetornoDebitoTarifas":
        return "Tarifa de formulário Pré-Impresso" if c == "AA" else (TARIFAS.get(n, outros) if n else outros)
    if tipo in ("toRetornoLiquidado", "toRetornoLiquidadoAposBaixaOuNaoRegistro"):
        return LIQUIDACOES.get(n, outros) if n else outros
    if tipo == "toRetornoRegistroConfirmado":
        return "Sacado DDA" if c == "A4" else outros
    if tipo == "toRetornoTituloEmSer":
        return EM_SER.get(n, outros) if n else outros
    return outros


# ---------------------------------------------------------------- slips

def digitos_banrisul(s):
    """Modulo 10 (weights 2, 1; a product above 9 less 9), then modulo 11 (weights 2 to
    7) over the number and the first digit; a remainder of 1 raises the first digit."""
    soma = 0
    for i, c in enumerate(reversed(s)):
        p = int(c) * (2 if i % 2 == 0 else 1)
        soma += p - 9 if p > 9 else p
    d1 = 0 if soma % 10 == 0 else 10 - soma % 10
    while True:
        t = s + str(d1)
        r = sum(int(c) * (2 + i % 6) for i, c in enumerate(reversed(t))) % 11
        if r == 0:
            return str(d1) + "0"
        if r >= 2:
            return str(d1) + str(11 - r)
        d1 = (d1 + 1) % 10


def codigo7(codigo):
    """The beneficiary's code in the barcode: seven digits, those of a nine-digit code
    without its two check digits."""
    d = digitos(codigo)
    return d[:7] if len(d) == 9 else d


def boleto_banrisul(ced, t):
    nn = z(seq(t), 8)
    base = ("1" if ced.get("respon") == "banco_emite" else "2") + "1" + z(digitos(ced["agencia"]), 4) + \
        z(codigo7(ced["codigo"]), 7) + nn + "40"
    cabeca = "041" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10)
    dv = digitos_banrisul(nn)
    return saida_boleto(barras_de(cabeca + base + digitos_banrisul(base)), dv, nn + "." + dv)


# ---------------------------------------------------------------- remittances, transcribed

def dias(t, campo):
    return (datetime.date.fromisoformat(t[campo]) - datetime.date.fromisoformat(t["vencimento"])).days


def depois(t, campo):
    return bool(t.get(campo)) and t[campo] > t["vencimento"]


def ou_brancos(t, campo, n):
    return z(cents(t, campo), n) if cents(t, campo) > 0 else " " * n


def multa_de(t):
    return Decimal(str(t.get("multa") or 0))


def registros_banrisul_400(d):
    ced, agora = d["cedente"], d["agora"]
    agcod = z(digitos(ced["agencia"])[:4] + digitos(ced["codigo"]), 13)
    recs = [[(1, 9, "01REMESSA"), (10, 26, " " * 17), (27, 39, agcod), (40, 46, " " * 7),
             (47, 76, maiusculas(a(ced["nome"], 30))), (77, 87, "041BANRISUL"), (88, 94, " " * 7),
             (95, 100, data(agora, "ddmmyy")), (101, 394, " " * 294), (395, 400, "000001")]]
    total = 0
    for t in d["titulos"]:
        s = t["sacado"]
        nn = z(seq(t), 8)
        protesto = depois(t, "data_protesto")
        i1 = (t.get("instrucao1") or "").strip()
        i1 = (i1 or "09") if protesto else "23"
        i2 = (t.get("instrucao2") or "").strip()
        if multa_de(t) > 0 and not i2:
            i2 = "18"
        mov = {"toRemessaBaixar": "02"}.get(t.get("ocorrencia"), "01")
        total += centavos(t["valor"])
        recs.append([
            (1, 1, "1"), (2, 17, " " * 16), (18, 30, agcod), (31, 37, " " * 7),
            (38, 62, maiusculas(a(t.get("seu_numero"), 25))), (63, 70, nn), (71, 72, digitos_banrisul(nn)),
            (73, 104, maiusculas(a((t.get("mensagem") or [""])[0], 32))), (105, 107, " " * 3), (108, 108, "1"),
            (109, 110, mov), (111, 120, maiusculas(a(t["documento"], 10))), (121, 126, data(t["vencimento"], "ddmmyy")),
            (127, 139, z(centavos(t["valor"]), 13)), (140, 142, "041"), (143, 147, " " * 5), (148, 149, "08"),
            (150, 150, "A" if t.get("aceite") else "N"), (151, 156, data(t.get("data_documento"), "ddmmyy")),
            (157, 158, i1.rjust(2)), (159, 160, i2.rjust(2)), (161, 161, t.get("codigo_mora") or "0"),
            (162, 173, ou_brancos(t, "juros", 12)),
            (174, 179, data(t["data_desconto"], "ddmmyy") if t.get("data_desconto") else " " * 6),
            (180, 192, ou_brancos(t, "desconto", 13)), (193, 205, ou_brancos(t, "iof", 13)),
            (206, 218, ou_brancos(t, "abatimento", 13)),
            (219, 220, {"fisica": "01", "juridica": "02"}.get(s.get("pessoa", "fisica"), "99")),
            (221, 234, z(digitos(s.get("cnpjcpf")) or 0, 14)), (235, 269, maiusculas(a(s["nome"], 35))),
            (270, 274, " " * 5),
            (275, 314, maiusculas(a(" ".join([s.get("logradouro", ""), s.get("numero", ""), s.get("complemento", "")]), 40))),
            (315, 321, " " * 7),
            (322, 324, z(int((multa_de(t) * 10).quantize(Decimal(1), rounding=ROUND_HALF_EVEN)), 3)
             if multa_de(t) > 0 else "   "),
            (325, 326, z(dias(t, "data_juros"), 2) if depois(t, "data_juros") else "00"),
            (327, 334, z(digitos(s.get("cep")) or 0, 8)), (335, 349, maiusculas(a(s.get("cidade"), 15))),
            (350, 351, maiusculas(a(s.get("uf"), 2))), (352, 369, " " * 18),
            (370, 371, z(dias(t, "data_protesto"), 2) if protesto else "  "), (372, 394, " " * 23),
            (395, 400, z(len(recs) + 1, 6))])
    recs.append([(1, 1, "9"), (2, 27, " " * 26), (28, 40, z(total, 13)), (41, 394, " " * 354),
                 (395, 400, z(len(recs) + 1, 6))])
    return recs


def registros_banrisul_240(d):
    ced, agora = d["cedente"], d["agora"]
    v103 = d.get("versao", 40) >= 103
    cnpj = digitos(ced["cnpjcpf"])
    conv = z(digitos(ced.get("convenio")) or 0, 13)
    ag, ct = digitos(ced["agencia"]), digitos(ced["conta"])
    agdv, ctdv = (ced.get("agencia_digito") or " "), (ced.get("conta_digito") or " ")
    recs = [[(1, 3, "041"), (4, 7, "0000"), (8, 8, "0"), (9, 17, " " * 9), (18, 18, "2"), (19, 32, z(cnpj, 14)),
             (33, 45, conv), (46, 52, " " * 7), (53, 53, "0"), (54, 57, z(ag, 4)), (58, 58, agdv), (59, 70, z(ct, 12)),
             (71, 71, ctdv), (72, 72, " "), (73, 102, a(ced["nome"], 30)), (103, 132, a("BANRISUL", 30)),
             (133, 142, " " * 10), (143, 143, "1"), (144, 151, data(agora, "ddmmyyyy")), (152, 157, data(agora, "hhnnss")),
             (158, 163, z(d["remessa"], 6)), (164, 166, z(d.get("versao", 40), 3)), (167, 171, "00000"),
             (172, 240, " " * 69)],
            [(1, 3, "041"), (4, 7, "0001"), (8, 8, "1"), (9, 9, "R"), (10, 11, "01"), (12, 13, "  " if v103 else "00"),
             (14, 16, "020"), (17, 17, " "), (18, 18, "2"), (19, 33, z(cnpj, 15)), (34, 46, conv), (47, 53, " " * 7),
             (54, 58, z(ag, 5)), (59, 59, agdv), (60, 71, z(ct, 12)), (72, 72, ctdv), (73, 73, " "),
             (74, 103, a(ced["nome"], 30) if v103 else ced["nome"][:30].rjust(30)), (104, 183, " " * 80),
             (184, 191, z(d["remessa"], 8)), (192, 199, data(agora, "ddmmyyyy")), (200, 207, " " * 8 if v103 else "0" * 8),
             (208, 240, " " * 33)]]
    n, total, titulos = 0, 0, 0
    for t in d["titulos"]:
        s = t["sacado"]
        nn = z(seq(t), 8)
        mov = {"toRemessaBaixar": "02"}.get(t.get("ocorrencia"), "01")
        i2 = (t.get("instrucao2") or "").strip() or ("1" if depois(t, "data_baixa") else " ")
        dp = dias(t, "data_protesto") if t.get("data_protesto") else 0
        if v103 and t.get("codigo_negativacao") == "nao_protestar":
            protesto = "300"
        else:
            protesto = "1" + z(dp, 2) if dp > 0 else "000"
        desc = cents(t, "desconto") > 0
        juros = bool(t.get("data_juros"))
        total += centavos(t["valor"])
        titulos += 1
        n += 1
        recs.append(cabeca_240("041", n, "P", mov) + [
            (18, 22, z(ag, 5)), (23, 23, agdv), (24, 35, z(ct, 12)), (36, 36, ctdv), (37, 37, " "),
            (38, 47, nn + digitos_banrisul(nn)), (48, 57, " " * 10), (58, 58, "1"), (59, 59, "1"),
            (60, 60, "1" if v103 else "0"), (61, 61, "2"), (62, 62, "2" if v103 else "0"),
            (63, 77, a(t["documento"], 15)), (78, 85, data(t["vencimento"], "ddmmyyyy")),
            (86, 100, z(centavos(t["valor"]), 15)), (101, 105, "00000"), (106, 106, "0"), (107, 108, "02"),
            (109, 109, "A" if t.get("aceite") else "N"), (110, 117, data(d["agora"], "ddmmyyyy")),
            (118, 141, ("1" + data(t["data_juros"], "ddmmyyyy") + z(cents(t, "juros"), 15)) if juros else "0" * 24),
            (142, 142, ("1" if t.get("data_desconto") else "3") if desc else "0"),
            (143, 150, data(t.get("data_desconto"), "ddmmyyyy") if desc else "0" * 8),
            (151, 165, z(cents(t, "desconto"), 15)), (166, 180, z(cents(t, "iof"), 15)),
            (181, 195, z(cents(t, "abatimento"), 15)), (196, 220, a(t.get("seu_numero") or t["documento"], 25)),
            (221, 223, protesto), (224, 224, i2), (225, 227, z(dias(t, "data_baixa"), 3) if t.get("data_baixa") else "   "),
            (228, 229, "09"), (230, 239, z(805076, 10) if v103 else "0" * 10), (240, 240, "1" if v103 else " ")])
        n += 1
        recs.append(cabeca_240("041", n, "Q", mov) + [
            (18, 18, {"fisica": "1", "juridica": "2"}.get(s.get("pessoa", "fisica"), "9")),
            (19, 33, z(digitos(s.get("cnpjcpf")) or 0, 15)), (34, 73, a(s["nome"], 40)),
            (74, 113, a(s.get("logradouro"), 40)), (114, 128, a(s.get("bairro"), 15)),
            (129, 136, z(digitos(s.get("cep")) or 0, 8)), (137, 151, a(s.get("cidade"), 15)), (152, 153, s["uf"]),
            (154, 169, "0" * 16), (170, 209, " " * 40), (210, 212, "000"), (213, 240, " " * 28)])
        if multa_de(t) > 0:
            dm = t.get("data_multa") or (datetime.date.fromisoformat(t["vencimento"]) +
                                         datetime.timedelta(days=1)).isoformat()
            valor = int((multa_de(t) * Decimal(t["valor"])).quantize(Decimal(1), rounding=ROUND_HALF_EVEN))
            n += 1
            recs.append(cabeca_240("041", n, "R", mov) + [
                (18, 18, "0"), (19, 26, "0" * 8), (27, 41, "0" * 15), (42, 42, "0"), (43, 50, "0" * 8),
                (51, 65, "0" * 15), (66, 66, "1"), (67, 74, data(dm, "ddmmyyyy")), (75, 89, z(valor, 15)),
                (90, 179, " " * 90),
                (180, 240, " " * 20 + "0" * 8 + "000" + "00000" + " " + "0" * 12 + "  " + "0" + " " * 9 if v103
                 else "0" * 28 + " " * 33)])
    recs.append([(1, 3, "041"), (4, 7, "0001"), (8, 8, "5"), (9, 17, " " * 9), (18, 23, z(n + 2, 6)),
                 (24, 29, z(titulos, 6)), (30, 46, z(total, 17)), (47, 123, "0" * 77), (124, 240, " " * 117)])
    recs.append([(1, 3, "041"), (4, 7, "9999"), (8, 8, "9"), (9, 17, " " * 9), (18, 23, "000001"),
                 (24, 29, z(n + 4, 6)), (30, 35, "000000"), (36, 240, " " * 205)])
    return recs


# ---------------------------------------------------------------- returns

MOTIVOS400_FIXTURE = {3: ["01", "99", "  ", "AB"], 16: ["05"], 18: ["AA"], 6: ["03"]}
MOTIVOS240_FIXTURE = {9: ["AA", "00", "12"], 28: ["AA", "04"], 2: ["A4", "04"], 11: ["70", "99"], 6: ["03"],
                      17: ["08"], 3: ["01", "ZZ"], 26: ["86"], 30: ["59"]}
LE_MOTIVOS_400 = {3, 16, 18}


def codigos(layout):
    base = sorted((set(TIPOS240 if layout == "240" else TIPOS400) | set(TIPOS_COMUNS)) - {999})
    return base + ([999] if layout == "240" else [9, 11]) + [99]


def retorno(layout, d):
    ced = d["cedente"]
    hoje = datetime.datetime.fromisoformat(d["agora"])
    cnpj = digitos(ced["cnpjcpf"])
    ag, ct = digitos(ced["agencia"]), digitos(ced["conta"])
    linhas, esperado = [], []
    if layout == "400":
        linhas.append(monta([(1, 11, "02RETORNO01"), (12, 26, a("COBRANCA", 15)), (27, 30, z(ag, 4)),
                             (31, 39, z(digitos(ced["codigo"]), 9)), (40, 46, " " * 7), (47, 76, a(ced["nome"], 30)),
                             (77, 87, "041BANRISUL"), (88, 94, " " * 7), (95, 100, hoje.strftime("%d%m%y")),
                             (101, 385, " " * 285), (386, 394, z(d["arquivo"], 9)), (395, 400, "000001")], 400))
    else:
        linhas.append(monta([(1, 3, "041"), (4, 7, "0000"), (8, 8, "0"), (9, 17, " " * 9), (18, 18, "2"),
                             (19, 32, z(cnpj, 14)), (33, 45, "0" * 13), (46, 52, " " * 7), (53, 53, "0"),
                             (54, 57, z(ag, 4)), (58, 58, " "), (59, 70, z(ct, 12)), (71, 71, ced["conta_digito"]),
                             (72, 72, " "), (73, 102, a(ced["nome"], 30)), (103, 132, a("BANRISUL", 30)),
                             (133, 142, " " * 10), (143, 143, "2"), (144, 151, hoje.strftime("%d%m%Y")),
                             (152, 157, "120000"), (158, 163, z(d["arquivo"], 6)), (164, 240, " " * 77)], 240))
        linhas.append(monta([(1, 3, "041"), (4, 7, "0001"), (8, 8, "1"), (9, 9, "T"), (10, 17, " " * 8),
                             (18, 18, "2"), (19, 33, z(cnpj, 15)), (34, 46, "0" * 13), (47, 53, " " * 7),
                             (54, 58, z(ag, 5)), (59, 59, " "), (60, 71, z(ct, 12)), (72, 72, ced["conta_digito"]),
                             (73, 73, " "), (74, 103, a(ced["nome"], 30)), (104, 199, " " * 96),
                             (200, 207, hoje.strftime("%d%m%Y")), (208, 240, " " * 33)], 240))
    for i, cod in enumerate(codigos(layout)):
        nn = z(1000 + i, 8)
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor = 10000 + 111 * i
        pago = valor + 50 if cod in PAGAMENTOS[layout] else 0
        tipo = tipo_banrisul(layout, cod)
        codigo = "AB" if cod == 999 else z(cod, 2)
        if layout == "400":
            mot = MOTIVOS400_FIXTURE.get(cod, [])
            linhas.append(monta([
                (1, 1, "1"), (2, 37, " " * 36), (38, 62, a("SN%d" % i, 25)), (63, 70, nn),
                (71, 72, digitos_banrisul(nn)), (73, 108, " " * 36), (109, 110, codigo),
                (111, 116, hoje.strftime("%d%m%y")), (117, 126, a("DOC%d" % i, 10)), (127, 146, " " * 20),
                (147, 152, venc.strftime("%d%m%y")), (153, 165, z(valor, 13)), (166, 175, " " * 10),
                (176, 188, z(250, 13)), (189, 201, z(0, 13)), (202, 227, " " * 26), (228, 240, z(0, 13)),
                (241, 253, z(0, 13)), (254, 266, z(pago, 13)), (267, 279, z(50 if pago else 0, 13)),
                (280, 292, z(0, 13)), (293, 295, " " * 3), (296, 301, hoje.strftime("%d%m%y") if pago else "000000"),
                (302, 382, " " * 81), (383, 392, "".join(mot).ljust(10)), (393, 394, "  "),
                (395, 400, z(len(linhas) + 1, 6))], 400))
            lidos = [m for m in mot if m.strip()] if cod in LE_MOTIVOS_400 else []
        else:
            mot = MOTIVOS240_FIXTURE.get(cod, [])
            k = len(linhas) - 1
            linhas.append(monta(cabeca_240("041", k, "T", codigo) + [
                (18, 22, z(ag, 5)), (23, 23, " "), (24, 35, z(ct, 12)), (36, 36, ced["conta_digito"]), (37, 37, " "),
                (38, 47, nn + digitos_banrisul(nn)), (48, 57, " " * 10), (58, 58, "1"), (59, 73, a("DOC%d" % i, 15)),
                (74, 81, venc.strftime("%d%m%Y")), (82, 96, z(valor, 15)), (97, 99, "041"), (100, 104, "00101"),
                (105, 105, " "), (106, 130, a("SN%d" % i, 25)), (131, 132, "09"), (133, 133, "2"),
                (134, 148, z(cnpj, 15)), (149, 188, a("PAGADOR %d" % i, 40)), (189, 198, " " * 10),
                (199, 213, z(250, 15)), (214, 223, "".join(mot).ljust(10)), (224, 240, " " * 17)], 240))
            linhas.append(monta(cabeca_240("041", k + 1, "U", codigo) + [
                (18, 32, z(50 if pago else 0, 15)), (33, 47, z(0, 15)), (48, 62, z(0, 15)), (63, 77, z(0, 15)),
                (78, 92, z(pago, 15)), (93, 107, z(pago, 15)), (108, 122, z(0, 15)), (123, 137, z(0, 15)),
                (138, 145, hoje.strftime("%d%m%Y")), (146, 153, hoje.strftime("%d%m%Y") if pago else "0" * 8),
                (154, 240, " " * 87)], 240))
            lidos = [m for m in mot if m.strip()]
        esperado.append({
            "tipo": tipo, "codigo": codigo, "descricao": descricao_banrisul(layout, cod), "motivos": lidos,
            "descricoes": [motivo_banrisul(tipo, m) for m in lidos], "nosso_numero": int(nn),
            "valor": "%d.%02d" % (valor // 100, valor % 100), "pago": "%d.%02d" % (pago // 100, pago % 100),
            "vencimento": venc.isoformat(), "documento": "DOC%d" % i, "pagamento": cod in PAGAMENTOS[layout],
            "liquidacao": ""})
    if layout == "400":
        linhas.append("9" + "2" + "01" + "041" + " " * 387 + z(len(linhas) + 1, 6))
    else:
        linhas.append("041" + "0001" + "5" + " " * 9 + z(len(linhas), 6) + " " * 217)
        linhas.append("041" + "9999" + "9" + " " * 9 + "000001" + z(len(linhas) + 1, 6) + "0" * 6 + " " * 205)
    return linhas, esperado


def main(args):
    principal(args, lambda ced, t, d: boleto_banrisul(ced, t),
              lambda layout, d: registros_banrisul_400(d) if layout == "400" else registros_banrisul_240(d), retorno)
